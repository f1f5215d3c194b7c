// Whether the platform can start threads: a browser build without pthreads cannot, and there
// (exceptions being off as well) starting one would abort instead of throwing.
#pragma once

namespace engine {

class ThreadSupport {
public:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool Available = false;
#else
    static constexpr bool Available = true;
#endif
};

}  // namespace engine
