/*
 * Runs a script against the live game, one command a line, and stops at the first that fails. Run
 * passes each line to Execute, Parse finds its row in the Commands table, and the row's handler
 * returns an error text, empty for success. click, type and key queue input and then step the host
 * one frame, so the next line meets the result. dump and expect format colours and scales with the
 * same helpers, so a value copied from a dump works in an expect. The quit flag and the host's
 * stop request end both the line loop and the frame loop.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// The set includes '\r', so scripts with Windows line ends work. Blank text needs its own return,
// as substr would throw at npos.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Always eight lower-case hex digits, zeros in front included. expect compares it as text, so
// capitals do not match.
std::string HexColor(engine::Color c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%08x", c.ToRgba8());
    return buf;
}

// One number when x and y agree to within 0.0001, otherwise both: (1, 1) gives "1" and (1, 0.5)
// gives "1,0.5". Three significant digits hide small float errors, and z is left out.
std::string ScaleText(engine::Vector3 s) {
    char buf[64];
    if (std::fabs(s.x - s.y) < 1e-4f)
        std::snprintf(buf, sizeof buf, "%.3g", s.x);
    else
        std::snprintf(buf, sizeof buf, "%.3g,%.3g", s.x, s.y);
    return buf;
}

// Where an object sits in window pixels, top-left origin: a browser test taps it there.
nlohmann::json ScreenRect(const engine::RectTransform& rt) {
    engine::Vector2 c[4];
    rt.GetWorldCorners(c);
    // Corners 0 and 2 are opposite, so two points give the whole extent. The min and fabs below
    // keep the origin top-left and the size positive whichever corner comes first on screen.
    engine::Vector2 a = engine::Canvas::CanvasToScreen(c[0]), b = engine::Canvas::CanvasToScreen(c[2]);
    // Rounds to a tenth of a pixel: 12.34 becomes 12.3.
    const auto px = [](float v) { return std::round(static_cast<double>(v) * 10.0) / 10.0; };
    return {px(std::min(a.x, b.x)), px(std::min(a.y, b.y)), px(std::fabs(b.x - a.x)),
            px(std::fabs(b.y - a.y))};
}

// Appends the object and then its children, depth first, to one flat array; the path is what shows
// the nesting. A destroyed object is skipped with everything below it, while a hidden one is
// listed with active false. The other fields appear only when the object has the component.
void DumpTree(engine::GameObject* g, nlohmann::json& out) {
    if (g->IsDestroyed()) return;
    nlohmann::json o;
    o["path"] = g->GetPath();
    o["active"] = g->IsActiveInHierarchy();
    if (auto* t = g->GetComponent<engine::Text>()) o["text"] = t->GetText();
    if (auto* gr = g->GetComponent<engine::Graphic>()) o["color"] = HexColor(gr->GetColor());
    if (auto* rt = g->GetComponent<engine::RectTransform>()) {
        o["scale"] = ScaleText(rt->GetLocalScale());
        o["rect"] = ScreenRect(*rt);
    }
    if (auto* b = g->GetComponent<engine::Button>()) o["interactable"] = b->IsInteractableInHierarchy();
    if (auto* im = g->GetComponent<engine::Image>(); im && im->GetSprite())
        o["sprite"] = im->GetSprite()->name;
    out.push_back(std::move(o));
    for (size_t i = 0; i < g->GetChildCount(); ++i) DumpTree(g->GetChild(i), out);
}

// Length of the valid UTF-8 sequence at s[i], 0 when the bytes there are not one.
size_t Utf8SequenceAt(const std::string& s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    // Tests the bound before reading, so a sequence cut off by the end of the string counts as
    // invalid and is not read past.
    const auto cont = [&](size_t k) { return k < s.size() && (b(k) & 0xC0) == 0x80; };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    // C0 and C1 could only begin overlong forms, and 80 to BF are continuation bytes; both fall
    // through to the 0 at the end.
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(i + 1) || !cont(i + 2)) return 0;
        // Overlong forms and UTF-16 surrogates are not valid UTF-8.
        if ((c == 0xE0 && b(i + 1) < 0xA0) || (c == 0xED && b(i + 1) > 0x9F)) return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
        // F0 followed by less than 90 is overlong, and F4 followed by more than 8F lies above
        // U+10FFFF, the last code point.
        if ((c == 0xF0 && b(i + 1) < 0x90) || (c == 0xF4 && b(i + 1) > 0x8F)) return 0;
        return 4;
    }
    return 0;
}

// Stored text can hold any bytes (a served record may plant them); the JSON writer refuses
// invalid UTF-8, so such bytes are shown as \xNN instead.
std::string EscapeInvalidUtf8(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        size_t n = Utf8SequenceAt(s, i);
        if (n) {
            out.append(s, i, n);
            i += n;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(s[i]));
            out += buf;
            // Moves on by one byte only, so valid text right after a bad byte is kept: the byte C3
            // followed by "(" comes out as \xc3(.
            ++i;
        }
    }
    return out;
}

// Rebuilds the value recursively, object keys as well as strings, since either can hold bad bytes.
// Numbers, booleans and null are returned as they are.
nlohmann::json Printable(const nlohmann::json& j) {
    if (j.is_string()) return EscapeInvalidUtf8(j.get_ref<const std::string&>());
    if (j.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& v : j) out.push_back(Printable(v));
        return out;
    }
    if (j.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (auto it = j.begin(); it != j.end(); ++it)
            out[EscapeInvalidUtf8(it.key())] = Printable(it.value());
        return out;
    }
    return j;
}

nlohmann::json PrefsJson() {
    // An object from the start, so that an empty store prints as {} and not as null.
    nlohmann::json j = nlohmann::json::object();
    // Named pair, not a structured binding: clang 14 cannot capture one in the lambda.
    for (auto& entry : engine::Preferences::Global().Snapshot())
        std::visit([&](auto& x) { j[entry.first] = x; }, entry.second);
    return j;
}

// An empty file name means standard output, where endl flushes so that a program reading the pipe
// gets the text at once. Like the command handlers, it returns an error text or nothing.
std::string WriteText(const std::string& text, const std::string& file) {
    if (file.empty()) {
        std::cout << text << std::endl;
        return "";
    }
    std::ofstream out(file);
    if (!out) return "cannot write " + file;
    out << text << '\n';
    return "";
}

std::string WriteJson(const nlohmann::json& j, const std::string& file) {
    return WriteText(Printable(j).dump(2), file);
}

// The longest single wait, frame count and clock move a script may ask for: far past any test,
// and far from the limits of the counters and the date they end up in.
constexpr double kMaxWaitSeconds = 86400;
// 86400 seconds at 60 frames each make 5184000, the figure the error texts for frames spell out.
constexpr long kMaxFrames = static_cast<long>(kMaxWaitSeconds * 60);
constexpr double kMaxClockMoveSeconds = 36500.0 * 86400;

// A plain decimal number: strtod alone would also take "nan", "inf", hex and leading spaces.
std::optional<double> Decimal(const std::string& s) {
    if (s.empty() || s.find_first_not_of("0123456789.eE+-") != std::string::npos) return std::nullopt;
    // No sign is taken here. ParseDuration reads its own, so "+-5m" cannot turn a move round, and
    // waits and frame counts cannot be negative.
    if (!std::isdigit(static_cast<unsigned char>(s[0])) && s[0] != '.') return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    // Something left over means strtod stopped early, as in "1.2.3" or "5e"; a lone "." converts
    // nothing and is caught the same way. "1e999" fails as out of range.
    if (*end || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    return v;
}

// "+90m", "+25h", "-1d", "+30s" -> seconds
std::optional<double> ParseDuration(const std::string& s) {
    // Three characters are the least that hold a sign, a digit and a unit.
    if (s.size() < 3 || (s[0] != '+' && s[0] != '-')) return std::nullopt;
    const char unit = s.back();
    const auto v = Decimal(s.substr(1, s.size() - 2));
    // An unknown unit gives -1, which the next line refuses. "+90m" becomes 90 * 60 = 5400 and
    // "-1d" becomes -86400; the limit is tested before the sign is applied, so it holds in both
    // directions.
    const double k = unit == 's' ? 1 : unit == 'm' ? 60 : unit == 'h' ? 3600 : unit == 'd' ? 86400 : -1;
    if (!v || k < 0 || *v * k > kMaxClockMoveSeconds) return std::nullopt;
    return (s[0] == '-' ? -1 : 1) * *v * k;
}

}  // namespace

// The stop request is tested before each frame, so closing the game cuts a long wait short. The
// command that asked for the frames still counts as passed.
void ScriptRunner::Frames(long n) {
    for (long i = 0; i < n && !quit && !host.StopRequested(); ++i) host.StepFrame();
}

nlohmann::json ScriptRunner::Dump() {
    // The rectangles in the dump are read from the layout, so it is brought up to date first; no
    // frame is stepped for it.
    engine::EventSystem::UpdateLayout();
    nlohmann::json objects = nlohmann::json::array();
    for (engine::GameObject* r : engine::World::Roots()) DumpTree(r, objects);
    nlohmann::json j;
    j["objects"] = std::move(objects);
    const engine::Vector2 screen = engine::Canvas::ScreenSize();
    j["screen"] = {screen.x, screen.y};
    j["game"] = host.GameState();
    return j;
}

std::string ScriptRunner::DumpText() {
    return Printable(Dump()).dump(2);
}

// Returns the field as the text expect compares. On nullopt the error says which case it was: a
// field name that does not exist, or an object without the component that field needs.
std::optional<std::string> ScriptRunner::FieldOf(engine::GameObject* g, const std::string& path,
                                                 const std::string& field, std::string& error) {
    if (field == "active") return g->IsActiveInHierarchy() ? "true" : "false";
    if (field == "exists") return "true";
    if (field == "text") {
        if (auto* t = g->GetComponent<engine::Text>()) return t->GetText();
    } else if (field == "color") {
        if (auto* gr = g->GetComponent<engine::Graphic>()) return HexColor(gr->GetColor());
    } else if (field == "scale") {
        if (auto* rt = g->GetComponent<engine::RectTransform>()) return ScaleText(rt->GetLocalScale());
    } else if (field == "interactable") {
        if (auto* b = g->GetComponent<engine::Button>())
            return b->IsInteractableInHierarchy() ? "true" : "false";
    } else if (field == "sprite") {
        // An image without a sprite gives an empty text, not an error, so "expect PATH sprite"
        // with no value checks for exactly that.
        if (auto* im = g->GetComponent<engine::Image>()) return im->GetSprite() ? im->GetSprite()->name : "";
    } else {
        error = "unknown field " + field;
        return std::nullopt;
    }
    // Reached when the field name is known but the component was not found above.
    error = path + " has no " + field;
    return std::nullopt;
}

// Clicks through the pointer queue instead of calling the button, after checking that a click
// there would reach it. Each refusal has its own text, so a failing script says whether the object
// was absent, hidden, no button, disabled or covered.
std::string ScriptRunner::Click(const std::string& path) {
    engine::GameObject* g = engine::World::FindByPath(path);
    if (!g) return "no object at " + path;
    if (!g->IsActiveInHierarchy()) return path + " is hidden";
    auto* button = g->GetComponent<engine::Button>();
    if (!button) return path + " is not a button";
    if (!button->IsInteractableInHierarchy()) return path + " is not interactable";
    // The corners and the hit test below depend on the layout, which may have changed since the
    // last frame.
    engine::EventSystem::UpdateLayout();
    auto* rt = g->GetComponent<engine::RectTransform>();
    engine::Vector2 corners[4];
    rt->GetWorldCorners(corners);
    engine::Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    // Asks which button a press at the centre would reach. A popup lying over the target gives
    // another button or none, and the command fails instead of clicking the wrong thing.
    engine::Button* hit = engine::EventSystem::ButtonAt(centre);
    if (hit != button) {
        std::string what = hit ? hit->GetGameObject()->GetPath() : std::string("something that blocks input");
        return path + " is covered by " + what;
    }
    // The hit test works in canvas units, but pointer events carry screen positions.
    engine::Vector2 screen = engine::Canvas::CanvasToScreen(centre);
    engine::Input::QueuePointer({engine::Input::PointerEvent::Kind::Down, screen});
    engine::Input::QueuePointer({engine::Input::PointerEvent::Kind::Up, screen});
    Frames(1);
    return "";
}

// One row per command: its name, what it takes after the name, the error when that is missing,
// and the handler that gets it.
const std::vector<ScriptRunner::Command>& ScriptRunner::Commands() {
    // Static, because Line keeps a pointer to its row after Parse returns. Parse never uses the
    // message of the Optional and Verbatim rows, so it is empty there. The limits in the wait and
    // frames texts repeat kMaxWaitSeconds and kMaxFrames and must change with them.
    static const std::vector<Command> table = {
        {"wait", Argument::Required, "wait needs seconds (0 to 86400)", &ScriptRunner::Wait},
        {"frames", Argument::Required, "frames needs a count (0 to 5184000)", &ScriptRunner::FramesCommand},
        {"click", Argument::Required, "click needs a path", &ScriptRunner::Click},
        {"type", Argument::Verbatim, "", &ScriptRunner::Type},
        {"key", Argument::Required, "key must be enter, backspace or back", &ScriptRunner::Key},
        {"clock", Argument::Required, "clock needs +DURATION (e.g. +90m, +25h, -1d) or set ISO-8601",
         &ScriptRunner::ClockCommand},
        {"screenshot", Argument::Required, "screenshot needs a file", &ScriptRunner::ScreenshotCommand},
        {"dump", Argument::Optional, "", &ScriptRunner::DumpCommand},
        {"prefs", Argument::Optional, "", &ScriptRunner::PrefsCommand},
        {"expect", Argument::Required, "expect needs PATH FIELD VALUE", &ScriptRunner::Expect},
        {"quit", Argument::None, "quit takes nothing after it", &ScriptRunner::Quit},
    };
    return table;
}

// Finds the command and its argument without running anything. A blank line or one starting with
// '#' gives no error and a null command, which Execute takes as nothing to do.
std::string ScriptRunner::Parse(const std::string& rawLine, Line& out) {
    out = Line{};
    std::string line = Trim(rawLine);
    if (line.empty() || line[0] == '#') return "";
    const size_t space = line.find_first_of(" \t");
    // Without a space the position is npos, and substr then takes the whole line as the name.
    const std::string cmd = line.substr(0, space);
    for (const Command& c : Commands()) {
        if (cmd != c.name) continue;
        const std::string rest = Trim(line.substr(cmd.size()));
        switch (c.argument) {
            case Argument::None:
                // Here the row's message serves the opposite case: something was given where
                // nothing may be.
                if (!rest.empty()) return c.missing;
                break;
            case Argument::Required:
                if (rest.empty()) return c.missing;
                out.argument = rest;
                break;
            case Argument::Optional:
                out.argument = rest;
                break;
            // An empty text is allowed. The line was trimmed at both ends before, so "type" with
            // two spaces before "ab" gives " ab", but spaces at the end of the line are lost.
            case Argument::Verbatim:
                // Everything after the name and one space, spaces included.
                if (line.size() > cmd.size() + 1) out.argument = line.substr(cmd.size() + 1);
                break;
        }
        // Set last, so a line that fails leaves the command null.
        out.command = &c;
        return "";
    }
    return "unknown command " + cmd;
}

std::string ScriptRunner::Execute(const std::string& rawLine) {
    Line line;
    if (std::string error = Parse(rawLine, line); !error.empty()) return error;
    if (!line.command) return "";
    // Parse only checked whether an argument is there; what it says is for the handler to check.
    return (this->*line.command->run)(line.argument);
}

std::optional<double> ScriptRunner::WaitSeconds(const std::string& argument) {
    const auto s = Decimal(argument);
    // Decimal takes no minus sign, so only the upper limit needs testing.
    if (!s || *s > kMaxWaitSeconds) return std::nullopt;
    return s;
}

std::optional<long> ScriptRunner::FrameCount(const std::string& argument) {
    const auto n = Decimal(argument);
    // The number must be written as a whole one, not just be one: "3.0" and "3e2" are refused for
    // their characters although their values are whole.
    if (!n || *n != std::floor(*n) || *n > kMaxFrames || argument.find_first_of(".eE") != std::string::npos)
        return std::nullopt;
    return static_cast<long>(*n);
}

std::optional<double> ScriptRunner::ClockMoveSeconds(const std::string& argument) {
    return ParseDuration(argument);
}

std::string ScriptRunner::Wait(const std::string& arg) {
    const auto s = WaitSeconds(arg);
    if (!s) return "wait needs seconds (0 to 86400)";
    // Rounds to the nearest frame, so a wait shorter than half a frame steps none.
    Frames(std::lround(*s / FrameSeconds));
    return "";
}

std::string ScriptRunner::FramesCommand(const std::string& arg) {
    const auto n = FrameCount(arg);
    if (!n) return "frames needs a count (0 to 5184000)";
    Frames(*n);
    return "";
}

std::string ScriptRunner::Type(const std::string& text) {
    // Scripts are UTF-8 and the input queue takes UTF-16. The whole text is queued at once, ahead
    // of a single frame.
    engine::Input::QueueTyped(engine::Utf8::ToUtf16(text));
    Frames(1);
    return "";
}

// enter and backspace travel as typed characters, through the same queue as type; back has its
// own. An unknown key returns before any frame is stepped.
std::string ScriptRunner::Key(const std::string& arg) {
    if (arg == "enter")
        engine::Input::QueueTyped(u"\r");
    else if (arg == "backspace")
        engine::Input::QueueTyped(u"\b");
    else if (arg == "back")  // Escape or a phone's back key
        engine::Input::QueueBack();
    else
        return "key must be enter, backspace or back";
    Frames(1);
    return "";
}

std::string ScriptRunner::ClockCommand(const std::string& arg) {
    // rfind from position 0 can match only at the start, so this is a prefix test.
    if (arg.rfind("set ", 0) == 0) {
        auto t = engine::DateTime::ParseIso(Trim(arg.substr(4)));
        if (!t) return "clock set needs an ISO-8601 date-time";
        engine::Clock::Set(*t);
        return "";
    }
    auto d = ClockMoveSeconds(arg);
    if (!d) return "clock needs +DURATION (e.g. +90m, +25h, -1d; at most 36500 days) or set ISO-8601";
    // Moving or setting the clock steps no frame, so a script that wants the game to react follows
    // it with wait or frames.
    engine::Clock::Advance(engine::TimeSpan::FromSeconds(*d));
    return "";
}

std::string ScriptRunner::ScreenshotCommand(const std::string& file) {
    // The host's text becomes the command's result, so it must follow the same rule: empty for
    // success.
    return host.Screenshot(file);
}

std::string ScriptRunner::DumpCommand(const std::string& file) {
    return WriteText(DumpText(), file);
}

std::string ScriptRunner::PrefsCommand(const std::string& file) {
    return WriteJson(PrefsJson(), file);
}

std::string ScriptRunner::Expect(const std::string& arg) {
    std::istringstream ss(arg);
    std::string path, field;
    // Path and field end at white space, so neither can contain any. The rest of the line,
    // trimmed, is the value and may hold spaces or be empty.
    ss >> path >> field;
    std::string value;
    std::getline(ss, value);
    value = Trim(value);
    if (path.empty() || field.empty()) return "expect needs PATH FIELD VALUE";
    std::optional<std::string> actual;
    std::string error;
    // The name "game" is taken by the state snapshot, so it is never looked up as an object.
    if (path == "game") {
        auto gs = host.GameState();
        if (!gs.contains(field)) return "the game state has no " + field;
        auto& v = gs[field];
        // Strings are compared without JSON quotes, everything else as its JSON text: "expect game
        // row 2" or "expect game gameOver false".
        actual = v.is_string() ? v.get<std::string>() : Printable(v).dump();
        if (*actual != value)
            return "expected " + field + " of game to be '" + value + "' but it is '" + *actual + "'";
        return "";
    }
    // Siblings may share a name (pooled popups): one of them having the value is enough.
    auto matches = engine::World::FindAllByPath(path);
    if (matches.empty()) return "no object at " + path;
    std::string seen;
    for (engine::GameObject* g : matches) {
        actual = FieldOf(g, path, field, error);
        // An unknown field or a missing component ends the command at this object; later matches
        // are not tried.
        if (!actual) return error;
        if (*actual == value) return "";
        // Collects the value of every match, so the failure text lists them all, as in '1', '2'.
        seen += (seen.empty() ? "'" : ", '") + *actual + "'";
    }
    return "expected " + field + " of " + path + " to be '" + value + "' but it is " + seen;
}

std::string ScriptRunner::Quit(const std::string&) {
    // Only raises the flag: Run tests it before it reads the next line.
    quit = true;
    return "";
}

// Returns 1 at the first failing line, and 0 when the input ends, after quit or when the host asks
// to stop.
int ScriptRunner::Run(std::istream& in, const std::string& sourceName) {
    std::string line;
    int number = 0;
    // The flags are tested before getline, so after quit a script typed on standard input does not
    // wait for one more line.
    while (!quit && !host.StopRequested() && std::getline(in, line)) {
        // Blank lines and comments count too, so the number in the message matches the script
        // file.
        ++number;
        std::string error = Execute(line);
        if (!error.empty()) {
            std::cerr << sourceName << ":" << number << ": " << error << "\n  " << Trim(line) << std::endl;
            return 1;
        }
    }
    return 0;
}

}  // namespace app
