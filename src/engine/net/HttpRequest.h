// One HTTP(S) GET that runs beside the frame loop: start it, call Poll() once a frame, read the result
// once IsDone(). Nothing here ever waits on the network, name lookups included.
#pragma once
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class HttpRequest {
public:
    // Anything bigger is refused; the game only fetches small documents.
    static constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
    static constexpr long kMaxRedirects = 3;
    // Used when the caller passes a time-out that is not a positive number.
    static constexpr double kDefaultTimeoutSeconds = 10.0;

    // Starts the request; never returns null. A URL that is not http:// or https:// (or does not parse)
    // gives a request that is already done, with the reason in Error(). The time-out covers everything:
    // name lookup, connecting, redirects and the body.
    static std::unique_ptr<HttpRequest> Get(std::string url, double timeoutSeconds);

    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Moves the transfer on without waiting; cheap, call once a frame. No-op once done.
    void Poll();
    // Gives up now; the request ends as a failure with Error() "Aborted". No-op once done.
    void Abort();

    bool IsDone() const { return done; }
    // True only when done with an HTTP 2xx answer and the whole body.
    bool Success() const { return success; }
    // The answer's body; also kept for non-2xx answers, empty when refused as too large.
    const std::string& Body() const { return body; }
    // Empty on success, otherwise an English sentence such as "HTTP 500" or "Timed out after 0.3 s".
    const std::string& Error() const { return error; }
    // Status of the last answer (after redirects), 0 when none arrived.
    long StatusCode() const { return statusCode; }
    const std::string& Url() const { return url; }

    // Requests of this process that are alive, not done and not yet past their time-out: while
    // one is, a run whose frames outpace the real clock (headless) must wait for it.
    static int InFlight();

    // Whether libcurl resolves names off the calling thread; without it a lookup could stall a frame.
    // Waits for libcurl to be opened if no request has done so yet.
    static bool HasAsyncResolver();

private:
    HttpRequest(std::string url, double timeoutSeconds);
    // Shared by both transports: fails the request (logged) unless the URL is http:// or https://.
    bool RefusedScheme();
    static std::string SecondsText(double seconds);
    void Start();
    void Transfer();
    void Complete(int curlCode);
    void Fail(std::string message);
    void Release();
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self);

    std::string url;
    double timeoutSeconds;
    std::chrono::steady_clock::time_point deadline;
    void* easy = nullptr;   // CURL*
    void* multi = nullptr;  // CURLM*
    std::unique_ptr<char[]> errorBuffer;
    bool waitingForLibrary = false;  // libcurl is still being opened
    bool done = false;
    bool success = false;
    bool tooLarge = false;
    long statusCode = 0;
    std::string body;
    std::string error;
};

}  // namespace engine
