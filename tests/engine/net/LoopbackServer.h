// A tiny HTTP/1.1 server on 127.0.0.1 for the network tests: serves one connection at a time from its
// own thread, answering each path with whatever the test's handler returns.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace test {

class LoopbackServer {
public:
    // The whole raw answer to send, or nullopt to accept the request and never answer.
    using Handler = std::function<std::optional<std::string>(const std::string& path)>;

    explicit LoopbackServer(Handler handler) : handler(std::move(handler)) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        thread = std::thread([this] { Run(); });
    }

    ~LoopbackServer() {
        stop = true;
        thread.join();
        for (int fd : stalled) ::close(fd);
        ::close(listener);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    int Port() const { return port; }

    std::vector<std::string> Paths() {
        std::lock_guard lock(mutex);
        return paths;
    }
    // The request lines and headers as received, one entry per request.
    std::vector<std::string> Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }

    static std::string Answer(int status, const std::string& body, const std::string& extraHeaders = "") {
        return "HTTP/1.1 " + std::to_string(status) +
               " Whatever\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
               extraHeaders + "\r\n" + body;
    }
    static std::string Redirect(const std::string& location) {
        return Answer(302, "", "Location: " + location + "\r\n");
    }
    // No Content-Length: the body ends when the connection closes, so only counting bytes can cap it.
    static std::string Undeclared(const std::string& body) {
        return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body;
    }

private:
    void Run() {
        while (!stop) {
            pollfd waiting{listener, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) continue;
            int client = ::accept(listener, nullptr, nullptr);
            if (client < 0) continue;
            Serve(client);
        }
    }

    void Serve(int client) {
        timeval patience{1, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) {
                ::close(client);
                return;
            }
            request.append(buffer, static_cast<size_t>(got));
        }
        auto start = request.find(' ') + 1;
        std::string path = request.substr(start, request.find(' ', start) - start);
        {
            std::lock_guard lock(mutex);
            paths.push_back(path);
            requests.push_back(request.substr(0, request.find("\r\n\r\n")));
        }
        std::optional<std::string> answer = handler(path);
        if (!answer) {
            stalled.push_back(client);
            return;
        }
        size_t sent = 0;
        while (sent < answer->size()) {
            ssize_t n = ::send(client, answer->data() + sent, answer->size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;  // the client gave up, which some tests expect
            sent += static_cast<size_t>(n);
        }
        ::close(client);
    }

    Handler handler;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stop{false};
    std::thread thread;
    std::vector<int> stalled;
    std::mutex mutex;
    std::vector<std::string> paths;
    std::vector<std::string> requests;
};

}  // namespace test
