#include "engine/net/HttpRequest.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include "engine/core/EngineSettings.h"
#include "engine/net/CurlLibrary.h"
#endif

namespace engine {
namespace {

// Every live request, for InFlight(); requests are made and polled on the main thread.
std::vector<const HttpRequest*>& Live() {
    static std::vector<const HttpRequest*> live;
    return live;
}

std::string SchemeOf(const std::string& url) {
    auto colon = url.find("://");
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

}  // namespace

std::unique_ptr<HttpRequest> HttpRequest::Get(std::string url, double timeoutSeconds) {
    std::unique_ptr<HttpRequest> request(new HttpRequest(std::move(url), timeoutSeconds));
    request->Start();
    return request;
}

HttpRequest::HttpRequest(std::string url, double timeoutSeconds) : url(std::move(url)) {
    if (!std::isfinite(timeoutSeconds) || timeoutSeconds <= 0) {
        Log::Warning("HTTP time-out " + SecondsText(timeoutSeconds) + " s is not a positive number; using " +
                     SecondsText(kDefaultTimeoutSeconds) + " s");
        timeoutSeconds = kDefaultTimeoutSeconds;
    }
    // A day is forever for a game; the cap keeps the millisecond count inside a long.
    this->timeoutSeconds = std::min(timeoutSeconds, 86400.0);
    deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(this->timeoutSeconds));
    Live().push_back(this);
}

HttpRequest::~HttpRequest() {
    Release();
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

int HttpRequest::InFlight() {
    const auto now = std::chrono::steady_clock::now();
    int count = 0;
    for (const HttpRequest* r : Live())
        if (!r->done && now < r->deadline) ++count;
    return count;
}

bool HttpRequest::RefusedScheme() {
    const std::string scheme = SchemeOf(url);
    if (scheme == "http" || scheme == "https") return false;
    std::string why =
        scheme.empty() ? "Refused URL without a scheme" : "Refused \"" + Log::Escape(scheme) + "\" URL";
    Log::Warning(why + ": " + Log::Escape(url));
    Fail(why + ": only http and https are allowed");
    return true;
}

void HttpRequest::Abort() {
    if (!done) Fail("Aborted");
}

void HttpRequest::Fail(std::string message) {
    Release();
    done = true;
    success = false;
    error = std::move(message);
}

std::string HttpRequest::SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

}  // namespace engine

// The native transport over libcurl; the browser build has HttpRequestFetch.cpp instead.
#ifndef __EMSCRIPTEN__

namespace engine {
namespace {

const CurlLibrary& Curl() {
    return *CurlLibrary::Get();
}

// Only the one fault that needs no libcurl: the request must fail at once even while the library
// is still opening. libcurl's own parser checks the rest before the transfer starts.
bool HasNoHost(const std::string& url) {
    const size_t start = url.find("://") + 3;
    const size_t end = url.find_first_of("/?#", start);
    return (end == std::string::npos ? url.size() : end) == start;
}

}  // namespace

bool HttpRequest::HasAsyncResolver() {
    return CurlLibrary::Wait() && Curl().asyncResolver;
}

void HttpRequest::Start() {
    // Checked here rather than left to libcurl so a bad URL fails at once, not on the first Poll.
    if (RefusedScheme()) return;
    if (HasNoHost(url)) {
        Log::Warning("Malformed URL: " + Log::Escape(url));
        return Fail("Malformed URL: No host part in the URL");
    }
    switch (CurlLibrary::Poll()) {
        case CurlLibrary::State::Missing:
            return Fail("Network library unavailable");
        case CurlLibrary::State::Loading:
            waitingForLibrary = true;
            return;
        case CurlLibrary::State::Ready:
            return Transfer();
    }
}

void HttpRequest::Transfer() {
    const CurlLibrary& curl = Curl();
    if (CURLU* parsed = curl.urlNew()) {
        CURLUcode uc = curl.urlSet(parsed, CURLUPART_URL, url.c_str(), 0);
        curl.urlCleanup(parsed);
        if (uc != CURLUE_OK) {
            Log::Warning("Malformed URL: " + Log::Escape(url));
            return Fail(std::string("Malformed URL: ") + curl.urlStrerror(uc));
        }
    }

    easy = curl.easyInit();
    multi = curl.multiInit();
    if (!easy || !multi) return Fail("Could not create a network request");

    errorBuffer = std::make_unique<char[]>(CURL_ERROR_SIZE);
    errorBuffer[0] = '\0';
    const long timeoutMs = std::max(1L, std::lround(timeoutSeconds * 1000.0));
    bool ok = true;
    auto set = [&](CURLoption option, auto value) {
        ok = ok && curl.easySetopt(static_cast<CURL*>(easy), option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_HTTPGET, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_TIMEOUT_MS, timeoutMs);
    set(CURLOPT_NOSIGNAL, 1L);
    // On a time-out or abort, forget a still-running resolver thread instead of joining it (which blocks).
    set(CURLOPT_QUICK_EXIT, 1L);
    // Refuses early when the server declares the size; the write callback catches the rest.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    set(CURLOPT_ACCEPT_ENCODING, "");
    const std::string& agent = EngineSettings::Get().userAgent;
    if (!agent.empty()) set(CURLOPT_USERAGENT, agent.c_str());
    set(CURLOPT_ERRORBUFFER, errorBuffer.get());
    set(CURLOPT_WRITEFUNCTION, &HttpRequest::Write);
    set(CURLOPT_WRITEDATA, this);
    if (!ok) return Fail("Could not set up the network request");
    if (curl.multiAddHandle(multi, easy) != CURLM_OK) return Fail("Could not start the network request");
}

void HttpRequest::Poll() {
    if (done) return;
    if (waitingForLibrary) {
        // The library began opening at Get; the first transfer cannot start without it. The wait is
        // the disk's, once per process, and the time-out still bounds it.
        switch (CurlLibrary::WaitUntil(deadline)) {
            case CurlLibrary::State::Missing:
                return Fail("Network library unavailable");
            case CurlLibrary::State::Loading:
                return Fail("Timed out after " + SecondsText(timeoutSeconds) + " s");
            case CurlLibrary::State::Ready:
                waitingForLibrary = false;
                Transfer();
                if (done) return;
                break;
        }
    }
    const CurlLibrary& curl = Curl();
    int running = 0;
    CURLMcode mc = curl.multiPerform(multi, &running);
    if (mc != CURLM_OK) return Fail(std::string("Network error: ") + curl.multiStrerror(mc));
    int queued = 0;
    while (CURLMsg* message = curl.multiInfoRead(multi, &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
            Complete(message->data.result);
            return;
        }
    }
    // libcurl keeps its own time-out too; this one holds even if libcurl is late noticing.
    if (std::chrono::steady_clock::now() >= deadline)
        Fail("Timed out after " + SecondsText(timeoutSeconds) + " s");
}

void HttpRequest::Complete(int curlCode) {
    const CurlLibrary& curl = Curl();
    const auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    if (curl.easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) statusCode = status;
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        body.clear();
        return Fail("Response too large (over " + std::to_string(kMaxBodyBytes) + " bytes)");
    }
    const std::string detail = errorBuffer && errorBuffer[0] ? errorBuffer.get() : curl.easyStrerror(code);
    switch (code) {
        case CURLE_OK:
            break;
        case CURLE_OPERATION_TIMEDOUT:
            return Fail("Timed out after " + SecondsText(timeoutSeconds) + " s");
        // libcurl gives this code both for a redirect to another scheme and for an answer that
        // is not HTTP; only the former has moved on to a URL of another scheme.
        case CURLE_UNSUPPORTED_PROTOCOL: {
            const char* at = nullptr;
            curl.easyGetinfo(easy, CURLINFO_EFFECTIVE_URL, &at);
            const std::string scheme = at ? SchemeOf(at) : std::string();
            if (scheme != "http" && scheme != "https")
                return Fail("Refused redirect: only http and https are allowed (" + detail + ")");
            statusCode = 0;  // the code kept is that of an earlier answer (a redirect)
            return Fail("Bad HTTP answer: " + detail);
        }
        case CURLE_WEIRD_SERVER_REPLY:
            statusCode = 0;
            return Fail("Bad HTTP answer: " + detail);
        case CURLE_TOO_MANY_REDIRECTS:
            return Fail("Too many redirects (more than " + std::to_string(kMaxRedirects) + ")");
        default:
            return Fail(detail);
    }
    if (statusCode < 200 || statusCode > 299) return Fail("HTTP " + std::to_string(statusCode));
    Release();
    done = true;
    success = true;
}

void HttpRequest::Release() {
    // Handles exist only once the library is ready.
    const CurlLibrary* curl = CurlLibrary::Get();
    if (!curl) return;
    if (multi && easy) curl->multiRemoveHandle(multi, easy);
    if (easy) curl->easyCleanup(easy);
    if (multi) curl->multiCleanup(multi);
    easy = nullptr;
    multi = nullptr;
}

std::size_t HttpRequest::Write(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<HttpRequest*>(self);
    const std::size_t bytes = size * count;
    if (request->body.size() + bytes > kMaxBodyBytes) {
        request->tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    request->body.append(data, bytes);
    return bytes;
}

}  // namespace engine
#endif
