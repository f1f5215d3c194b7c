// Kills a process at random moments while it saves the four currency keys over and over, then
// checks that the store still opens and holds exactly one save's worth of values.
// Usage: bench_engine_prefs_crash [--trials N] [--dir DIR]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace fs = std::filesystem;

namespace {

const char* const kKeys[] = {"Currency_Coin", "Currency_HintWord", "Currency_HintKeyboard", "Currency_Skip"};

// The child: report the starting count, then save all four keys at n after each step and report
// every save that returned. Never returns; the parent kills it.
[[noreturn]] void RunChild(const fs::path& file, int out) {
    engine::Preferences prefs;
    if (!prefs.Open(file)) _exit(2);
    int n = prefs.GetInt(kKeys[0]);
    if (write(out, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(3);
    for (int i = 0; i < 10'000'000; ++i) {
        ++n;
        for (const char* key : kKeys) prefs.SetInt(key, n);
        if (!prefs.Save()) _exit(4);
        if (write(out, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(3);
    }
    _exit(5);
}

int CountAside(const fs::path& dir) {
    int count = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (e.path().filename().string().rfind("prefs.db.", 0) == 0) ++count;
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    int trials = 1000;
    fs::path dir;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--trials") == 0 && i + 1 < argc) {
            trials = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) {
            dir = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--trials N] [--dir DIR]\n", argv[0]);
            return 2;
        }
    }
    bool ownDir = dir.empty();
    if (ownDir) dir = fs::temp_directory_path() / ("wg_prefs_crash_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.db";
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);

    std::random_device seedSource;
    unsigned seed = seedSource();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 30'000);
    std::printf("store: %s, seed: %u\n", file.c_str(), seed);

    int corrupt = 0, torn = 0, lost = 0, childFailed = 0;
    long long acknowledged = 0;
    int lastAck = 0;  // the highest count any child saw Save() return for
    auto started = std::chrono::steady_clock::now();

    for (int trial = 0; trial < trials; ++trial) {
        int fds[2];
        if (pipe(fds) != 0) {
            std::perror("pipe");
            return 2;
        }
        std::fflush(stdout);
        pid_t pid = fork();
        if (pid < 0) {
            std::perror("fork");
            return 2;
        }
        if (pid == 0) {
            close(fds[0]);
            RunChild(file, fds[1]);
        }
        close(fds[1]);
        int start = 0;
        bool began = read(fds[0], &start, sizeof start) == static_cast<ssize_t>(sizeof start);
        if (began) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        int n = 0;
        while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
            lastAck = std::max(lastAck, n);
            ++acknowledged;
        }
        close(fds[0]);
        if (!began || !WIFSIGNALED(status)) {
            ++childFailed;
            std::printf("trial %d: the child stopped by itself (status %d)\n", trial, status);
        }

        int asideBefore = CountAside(dir);
        engine::Preferences prefs;
        bool opened = prefs.Open(file);
        if (!opened || CountAside(dir) != asideBefore) {
            ++corrupt;
            std::printf("trial %d: store was %s\n", trial, opened ? "moved aside" : "unopenable");
            continue;
        }
        int present = 0;
        for (const char* key : kKeys) present += prefs.HasKey(key) ? 1 : 0;
        int coin = prefs.GetInt(kKeys[0], 0);
        bool same = true;
        for (const char* key : kKeys) same = same && prefs.GetInt(key, 0) == coin;
        if ((present != 0 && present != 4) || !same) {
            ++torn;
            std::printf("trial %d: torn values %d %d %d %d\n", trial, prefs.GetInt(kKeys[0], -1),
                        prefs.GetInt(kKeys[1], -1), prefs.GetInt(kKeys[2], -1), prefs.GetInt(kKeys[3], -1));
        } else if (coin < lastAck) {
            // A save that had returned must not be undone by the kill.
            ++lost;
            std::printf("trial %d: holds %d after a save of %d returned\n", trial, coin, lastAck);
        }
    }

    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("run time: %.1f s, saves completed: %lld (%.1f per trial), lost: %d, child failures: %d\n",
                seconds, acknowledged, trials ? static_cast<double>(acknowledged) / trials : 0.0, lost,
                childFailed);
    if (ownDir) {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::printf("trials: %d, corrupt: %d, torn: %d\n", trials, corrupt, torn);
    return corrupt > 0 || torn > 0 || lost > 0 || childFailed > 0 ? 1 : 0;
}
