// libcurl, opened at the first request instead of at start-up: it pulls in some twenty libraries
// (TLS, Kerberos, LDAP, SSH...) that a game without a configuration server never needs. The library
// is opened and looked up on a thread of its own from the first request on; the first transfer waits
// for what is left of that (a few milliseconds, once). Native only: the browser fetches by itself.
#pragma once
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include <chrono>
#include <string>

namespace engine {

class CurlLibrary {
public:
    // The functions HttpRequest calls, looked up in one place.
    CURLcode (*globalInit)(long flags) = nullptr;
    curl_version_info_data* (*versionInfo)(CURLversion) = nullptr;
    CURLU* (*urlNew)() = nullptr;
    CURLUcode (*urlSet)(CURLU*, CURLUPart, const char*, unsigned int) = nullptr;
    void (*urlCleanup)(CURLU*) = nullptr;
    const char* (*urlStrerror)(CURLUcode) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    CURLM* (*multiInit)() = nullptr;
    CURLMcode (*multiAddHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiRemoveHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiPerform)(CURLM*, int*) = nullptr;
    CURLMsg* (*multiInfoRead)(CURLM*, int*) = nullptr;
    const char* (*multiStrerror)(CURLMcode) = nullptr;
    CURLMcode (*multiCleanup)(CURLM*) = nullptr;
    bool asyncResolver = false;

    enum class State { Loading, Ready, Missing };

    // Main thread only. Starts opening the library on the first call; never waits.
    static State Poll();
    // The library once Poll says Ready; null before.
    static const CurlLibrary* Get();
    // Waits for the opening to end, at most until the deadline; Loading when it passed first.
    static State WaitUntil(std::chrono::steady_clock::time_point deadline);
    // Waits for the opening to end (for queries that need the answer now); true when Ready.
    static bool Wait();

    // Opens the named library, looks up every function and initialises it; an empty string when all
    // went well, else the reason. Runs on the loader thread; public so tests can try broken libraries.
    std::string Load(const char* name);
};

}  // namespace engine
#endif
