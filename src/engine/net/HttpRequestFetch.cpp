// HttpRequest in the browser: the same interface over emscripten_fetch (an XMLHttpRequest), built
// only by the web build; HttpRequest.cpp holds the native (libcurl) side.
//
// The browser applies its own rules: the configuration server must allow the page's origin (an
// Access-Control-Allow-Origin header naming it, or *), or every answer reads as a network error;
// redirects are followed by the browser (its own limit, http and https only); the User-Agent is
// the browser's.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"

namespace engine {
namespace {

// What the browser's callbacks report; Poll() turns it into the request's result. The callbacks
// come from the browser's event loop between frames, never inside Poll().
struct Outcome {
    enum class State { Running, Answered, Failed, TooLarge } state = State::Running;
    unsigned short status = 0;
    std::string body;
};

Outcome* OutcomeOf(emscripten_fetch_t* fetch) {
    return static_cast<Outcome*>(fetch->userData);
}

bool OverCap(uint64_t bytes) {
    return bytes > HttpRequest::kMaxBodyBytes;
}

void KeepAnswer(emscripten_fetch_t* fetch, Outcome& outcome) {
    outcome.status = fetch->status;
    if (OverCap(fetch->numBytes)) {
        outcome.state = Outcome::State::TooLarge;
        return;
    }
    if (fetch->data && fetch->numBytes)
        outcome.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
}

// A sleeping frame loop hears of the answer at once (the page's Module.wordgameWake).
void WakeLoop() {
    EM_ASM({
        if (Module['wordgameWake']) Module['wordgameWake']();
    });
}

void OnSuccess(emscripten_fetch_t* fetch) {
    WakeLoop();
    Outcome* outcome = OutcomeOf(fetch);
    if (!outcome || outcome->state != Outcome::State::Running) return;
    KeepAnswer(fetch, *outcome);
    if (outcome->state == Outcome::State::Running) outcome->state = Outcome::State::Answered;
}

void OnError(emscripten_fetch_t* fetch) {
    WakeLoop();
    Outcome* outcome = OutcomeOf(fetch);
    if (!outcome || outcome->state != Outcome::State::Running) return;
    // A complete answer with a non-2xx status keeps its body, as natively; status 0 is no answer.
    if (fetch->status >= 100 && fetch->status < 600 && fetch->readyState == 4) {
        KeepAnswer(fetch, *outcome);
        if (outcome->state == Outcome::State::Running) outcome->state = Outcome::State::Answered;
        return;
    }
    outcome->status = 0;
    outcome->state = Outcome::State::Failed;
}

// The declared size, or what has arrived so far, past the cap ends the transfer at the next Poll.
void OnProgress(emscripten_fetch_t* fetch) {
    Outcome* outcome = OutcomeOf(fetch);
    if (!outcome || outcome->state != Outcome::State::Running) return;
    if (OverCap(fetch->totalBytes) || OverCap(fetch->dataOffset + fetch->numBytes)) {
        outcome->status = fetch->status;
        outcome->state = Outcome::State::TooLarge;
    }
}

EM_JS(int, wg_url_parses, (const char* url), {
    try {
        var parsed = new URL(UTF8ToString(url));
        return parsed.hostname ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// emscripten_fetch_close frees the fetch but leaves its XMLHttpRequest running, and that
// request's handlers go on writing progress and the answer into the freed struct (an answer
// refused as too large while it streams in, a request given up): stop it first.
EM_JS(void, wg_fetch_stop, (unsigned id), {
    var xhr = typeof Fetch != 'undefined' && Fetch.xhrs[id - 1];
    if (!xhr) return;
    xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
    xhr.abort();
});

}  // namespace

// The browser resolves names off the page's thread.
bool HttpRequest::HasAsyncResolver() {
    return true;
}

// `easy` holds the emscripten_fetch_t and `multi` the Outcome the callbacks fill.
void HttpRequest::Start() {
    if (RefusedScheme()) return;
    // XMLHttpRequest.open throws on a URL it cannot parse; ask the browser's parser first.
    const bool badByte =
        std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    if (badByte || !wg_url_parses(url.c_str())) {
        Log::Warning("Malformed URL: " + Log::Escape(url));
        return Fail("Malformed URL: the browser cannot parse it");
    }

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(1L, std::lround(timeoutSeconds * 1000.0)));
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    attr.onprogress = OnProgress;
    auto* outcome = new Outcome;
    attr.userData = outcome;
    multi = outcome;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!fetch) return Fail("Could not start the network request");
    easy = fetch;
    // A refusal inside emscripten_fetch (a URL the browser rejects) has already called OnError.
}

void HttpRequest::Poll() {
    if (done) return;
    const auto* outcome = static_cast<Outcome*>(multi);
    if (!outcome) return Fail("Could not start the network request");
    switch (outcome->state) {
        case Outcome::State::Running:
            if (std::chrono::steady_clock::now() >= deadline)
                Fail("Timed out after " + SecondsText(timeoutSeconds) + " s");
            return;
        case Outcome::State::TooLarge:
            statusCode = outcome->status;
            body.clear();
            return Fail("Response too large (over " + std::to_string(kMaxBodyBytes) + " bytes)");
        case Outcome::State::Failed:
            // The browser says no more than "error" for a refused connection, a failed lookup, a
            // CORS refusal or its own time-out; the clock tells the last apart.
            if (std::chrono::steady_clock::now() >= deadline)
                return Fail("Timed out after " + SecondsText(timeoutSeconds) + " s");
            return Fail(
                "Network error (no answer: offline, refused, or the server does not allow this page's "
                "origin)");
        case Outcome::State::Answered:
            Complete(outcome->status);
            return;
    }
}

void HttpRequest::Complete(int status) {
    auto* outcome = static_cast<Outcome*>(multi);
    statusCode = status;
    body = std::move(outcome->body);
    if (statusCode < 200 || statusCode > 299) return Fail("HTTP " + std::to_string(statusCode));
    Release();
    done = true;
    success = true;
}

void HttpRequest::Release() {
    if (auto* fetch = static_cast<emscripten_fetch_t*>(easy)) {
        // Closing a running fetch calls OnError at once; it must find nothing to fill.
        fetch->userData = nullptr;
        if (fetch->readyState != 4) wg_fetch_stop(fetch->id);
        emscripten_fetch_close(fetch);
    }
    delete static_cast<Outcome*>(multi);
    easy = nullptr;
    multi = nullptr;
}

}  // namespace engine
#endif
