// Runs the headless script language: one command a line, time moving only through commands,
// in frames of 1/60 s. A failing line is printed and the run ends with status 1.
#pragma once
#include <functional>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace app {

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // Advances the game by one frame of 1/60 s.
    virtual void StepFrame() = 0;
    // Draws the current frame into a PNG; returns an error text, empty on success.
    virtual std::string Screenshot(const std::string& path) = 0;
    // The game's own section of `dump` (answer, row, column, balances...).
    virtual nlohmann::json GameState() = 0;
    // True once the run must end as if `quit` came next (a window closed, SIGTERM).
    virtual bool StopRequested() { return false; }
};

class ScriptRunner {
public:
    static constexpr float FrameSeconds = 1.f / 60.f;
    explicit ScriptRunner(ScriptHost& host) : host(host) {}
    // Returns the exit status: 0 when every line passed (or `quit`), 1 on the first failure.
    int Run(std::istream& in, const std::string& sourceName);
    // Executes one line; returns an error text, empty on success.
    std::string Execute(const std::string& line);
    bool QuitRequested() const { return quit; }

    // JSON of every live object (and the game section) as `dump` writes it.
    nlohmann::json Dump();
    // Dump() as the `dump` command prints it.
    std::string DumpText();
    // The value of one field of an object as `expect` compares it; nullopt if the field is unknown.
    static std::optional<std::string> FieldOf(engine::GameObject* object, const std::string& path,
                                              const std::string& field, std::string& error);

    // What a command takes after its name.
    enum class Argument {
        None,      // nothing
        Required,  // a word or more, trimmed
        Optional,  // the same, or nothing
        Verbatim,  // the rest of the line as it stands, spaces included, possibly empty
    };
    struct Command {
        const char* name;
        Argument argument;
        const char* missing;  // the error when the argument is missing (or, for None, present)
        std::string (ScriptRunner::*run)(const std::string& argument);
    };
    static const std::vector<Command>& Commands();

    // One line read against the table, nothing run: the command (null for a blank line or a
    // comment) and what it takes after its name.
    struct Line {
        const Command* command = nullptr;
        std::string argument;
    };
    // An error text for a line no command takes as written, empty when `out` holds the line.
    static std::string Parse(const std::string& line, Line& out);
    // The numbers the commands take, as their handlers read them; nullopt for anything else.
    static std::optional<double> WaitSeconds(const std::string& argument);  // 0 to 86400
    static std::optional<long> FrameCount(const std::string& argument);     // 0 to 5184000
    static std::optional<double> ClockMoveSeconds(
        const std::string& argument);  // at most 36500 days either way

private:
    std::string Wait(const std::string& seconds);
    std::string FramesCommand(const std::string& count);
    std::string Click(const std::string& path);
    std::string Type(const std::string& text);
    std::string Key(const std::string& name);
    std::string ClockCommand(const std::string& change);
    std::string ScreenshotCommand(const std::string& file);
    std::string DumpCommand(const std::string& file);
    std::string PrefsCommand(const std::string& file);
    std::string Expect(const std::string& pathFieldValue);
    std::string Quit(const std::string&);
    void Frames(long n);
    ScriptHost& host;
    bool quit = false;
};

}  // namespace app
