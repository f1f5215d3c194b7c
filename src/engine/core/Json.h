// Reading plain records from JSON without exceptions: absent keys keep their defaults,
// unknown keys are ignored, a value of the wrong type or out of range for it counts as absent.
#pragma once
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Json {
public:
    struct ParseResult {
        bool ok = false;
        nlohmann::json value;
        std::string error;  // empty when ok
    };
    // Arrays and objects inside each other deeper than this fail to parse: the JSON library
    // writes, copies and compares values recursively, so a document nested without end would
    // overflow the stack at the first log line that quotes a part of it. No record comes near.
    static constexpr size_t kMaxDepth = 256;

    // Parses text; never throws. The whole text must be one document: the parser would take a
    // NUL byte for the end of input and ignore what follows, so one fails. A top-level value
    // that is not an object fails when `requireObject` is set.
    static ParseResult Parse(std::string_view text, bool requireObject = true);

    // Reads `key` of an object into `out` when present and of a fitting type; returns whether it did.
    template <class T>
    static bool Get(const nlohmann::json& obj, std::string_view key, T& out) {
        if (!obj.is_object()) return false;
        auto it = obj.find(key);
        if (it == obj.end()) return false;
        return Read(*it, out);
    }

    static bool Read(const nlohmann::json& v, bool& out) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    }
    static bool Read(const nlohmann::json& v, int& out) {
        int64_t x = 0;
        if (!Read(v, x) || x < INT32_MIN || x > INT32_MAX) return false;
        out = static_cast<int>(x);
        return true;
    }
    // Integers from 2^63 up are held unsigned: reading them as signed would wrap to negatives.
    static bool Read(const nlohmann::json& v, int64_t& out) {
        if (v.is_number_unsigned()) {
            const auto u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(INT64_MAX)) return false;
            out = static_cast<int64_t>(u);
            return true;
        }
        if (!v.is_number_integer()) return false;
        out = v.get<int64_t>();
        return true;
    }
    static bool Read(const nlohmann::json& v, float& out) {
        double x = 0;
        if (!Read(v, x) || x < -FLT_MAX || x > FLT_MAX) return false;
        out = static_cast<float>(x);
        return true;
    }
    static bool Read(const nlohmann::json& v, double& out) {
        if (!v.is_number()) return false;
        const auto x = v.get<double>();
        if (!std::isfinite(x)) return false;
        out = x;
        return true;
    }
    static bool Read(const nlohmann::json& v, std::string& out) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    }
    template <class T>
    static bool Read(const nlohmann::json& v, std::vector<T>& out) {
        if (!v.is_array()) return false;
        std::vector<T> tmp;
        for (auto& e : v) {
            T x{};
            if (!Read(e, x)) return false;
            tmp.push_back(std::move(x));
        }
        out = std::move(tmp);
        return true;
    }
    template <class T, size_t N>
    static bool Read(const nlohmann::json& v, std::array<T, N>& out) {
        if (!v.is_array() || v.size() != N) return false;
        std::array<T, N> tmp{};
        for (size_t i = 0; i < N; ++i)
            if (!Read(v[i], tmp[i])) return false;
        out = tmp;
        return true;
    }
    // Records provide `static bool FromJson(const nlohmann::json&, T&)`.
    template <class T,
              class = decltype(T::FromJson(std::declval<const nlohmann::json&>(), std::declval<T&>()))>
    static bool Read(const nlohmann::json& v, T& out) {
        if (!v.is_object()) return false;
        return T::FromJson(v, out);
    }
};

}  // namespace engine
