// Compressed assets: Gzip inflates what gzip writes and refuses damaged or oversized data;
// Assets::ReadText hands back the text whichever way the file is stored.
#include "engine/core/Gzip.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Assets.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

// One gzip member, as `gzip -9` writes it.
std::string Compress(const std::string& text) {
    z_stream zs{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    EXPECT_EQ(deflateInit2(&zs, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The bound is asked for after the stream is set up, as it depends on the settings. With that
    // much room, a single Z_FINISH call can take all the input and return Z_STREAM_END.
    std::string out(deflateBound(&zs, text.size()) + 64, '\0');
    // next_in is a pointer to non-const by default, but deflate only reads from it.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    // Cuts the buffer down to the bytes written; leftover zeros would count as trailing data.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Non-ASCII text, so the tests also show that multi-byte characters come back byte for byte.
const std::string kWords = "آباده\nآبانت\nآبانش\n";

TEST(Gzip, InflatesWhatGzipWrites) {
    std::string big;
    for (int i = 0; i < 20000; ++i) big += kWords;  // many times the first output guess
    // The empty text still compresses to a header and trailer, and must come back as an empty
    // string and not as a refusal.
    for (const std::string& text : {std::string(), kWords, big}) {
        std::string error;
        const auto back = Gzip::Inflate(Compress(text), &error);
        ASSERT_TRUE(back.has_value()) << error;
        EXPECT_EQ(*back, text);
    }
}

TEST(Gzip, ConcatenatedMembersReadAsOneText) {
    // The gzip format allows several members in a row, so reaching the end of one is not yet the
    // end of the data.
    const auto back = Gzip::Inflate(Compress("abcde\n") + Compress("fghij\n"));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, "abcde\nfghij\n");
}

TEST(Gzip, RefusesDataThatIsNotWhole) {
    const std::string good = Compress(kWords + kWords);
    std::string flipped = good;
    // The middle byte lies between the 10-byte header and the 8-byte trailer, so it is the
    // compressed data that gets damaged.
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x55);
    std::string badCrc = good;
    // The trailer is a 4-byte CRC followed by a 4-byte length, so the sixth byte from the end
    // belongs to the CRC. The text itself still inflates correctly.
    badCrc[good.size() - 6] = static_cast<char>(badCrc[good.size() - 6] ^ 1);
    const struct {
        const char* what;
        std::string data;
    } cases[] = {
        {"plain text", kWords},
        {"magic only", good.substr(0, 2)},
        {"cut short", good.substr(0, good.size() - 5)},
        {"flipped bits", flipped},
        {"wrong checksum", badCrc},
        {"trailing bytes", good + "xyz"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Gzip::Inflate(c.data, &error).has_value()) << c.what;
        // Each refusal must also give a reason.
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(Gzip, StopsAtTheSizeLimit) {
    // A few hundred KB that would inflate past the limit: refused, not allocated without end.
    std::string error;
    // One byte over the limit is the smallest text that must be refused.
    EXPECT_FALSE(Gzip::Inflate(Compress(std::string(Gzip::MaxInflated + 1, 'a')), &error).has_value());
    // Makes sure the refusal is about size and not about some other error.
    EXPECT_NE(error.find("limit"), std::string::npos) << error;
}

class AssetsGzip : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("wg_gzip_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "words");
        Assets::AddSearchRoot(root);
    }
    void TearDown() override {
        // Search roots are kept by Assets itself, so one left behind would still be searched by
        // later tests.
        Assets::ClearExtraRoots();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a test reads them. The folder must already exist, since ofstream does not create it.
        std::ofstream(root / name, std::ios::binary) << bytes;
    }
    std::filesystem::path root;
};

TEST_F(AssetsGzip, ReadTextGivesTheSameTextStoredEitherWay) {
    Write("words/plain.txt", kWords);
    // The name gives no hint of compression, so ReadText has to tell from the content.
    Write("words/packed.txt", Compress(kWords));
    EXPECT_EQ(Assets::ReadText("words/plain.txt"), kWords);
    EXPECT_EQ(Assets::ReadText("words/packed.txt"), kWords);
}

TEST_F(AssetsGzip, DamagedCompressedAssetWarnsAndReadsAsMissing) {
    // Twelve bytes hold the 10-byte header and two bytes of data: enough to be taken for gzip, too
    // few to inflate.
    Write("words/broken.txt", Compress(kWords).substr(0, 12));
    testsupport::LogCapture log;
    EXPECT_FALSE(Assets::ReadText("words/broken.txt").has_value());
    // Fatal, because the next line reads the first warning.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("broken.txt"), std::string::npos) << log.warnings[0];
}

}  // namespace
}  // namespace engine
