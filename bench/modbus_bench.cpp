// Throughput and latency of our Modbus TCP server (window open offscreen,
// logging on) against a small libmodbus select-loop server with 65001
// registers. Both are driven by the same libmodbus client workload on
// loopback: every connection alternates a function-16 write and a function-3
// read of 110 registers.
// Usage: modbus_bench [seconds per round, default 2] [rounds, default 3] [ours|libmodbus]
#include "bench/bench_support.h"
#include "modbus/forms/frmVarnox_TCP.h"
#include "modbus/list_log.h"

#include <modbus.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;

// CPU seconds used so far on the given thread clock; the difference of two readings is the CPU a
// thread used between them.
double cpu_seconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct round_result {
    // Counts only requests that returned all 110 registers.
    double requests_per_second = 0;
    double server_cpu_us_per_request = 0;
    std::vector<double> latencies_us;
    long long errors = 0;
};

// Several rounds of one server: the median round's rate, latencies pooled.
struct figures {
    std::vector<double> rates;
    std::vector<double> cpu;
    std::vector<double> latencies_us;
    double server_cpu_us = 0;
    double requests_per_second = 0;
    double p50_us = 0;
    double p99_us = 0;
    long long errors = 0;

    // Rates and CPU figures are kept per round, while latencies from all rounds are pooled into
    // one list.
    void add(round_result r)
    {
        rates.push_back(r.requests_per_second);
        cpu.push_back(r.server_cpu_us_per_request);
        latencies_us.insert(latencies_us.end(), r.latencies_us.begin(), r.latencies_us.end());
        errors += r.errors;
    }
    // The median is the upper middle for an even count: round rates 42,000, 48,000 and 50,000 give
    // 48,000, and with four rounds index 2 is taken. Call only after every add.
    void finish()
    {
        requests_per_second = lumetrix::bench::median(rates);
        server_cpu_us = lumetrix::bench::median(cpu);
        const lumetrix::bench::spread latency = lumetrix::bench::spread_of(latencies_us);
        p50_us = latency.median;
        p99_us = latency.p99;
    }
};

// The peer: libmodbus's own server loop, one select over every connection.
class libmodbus_peer {
public:
    libmodbus_peer()
    {
        // Port 0 lets the system choose a free port, which getsockname then reads back into port_.
        ctx_ = modbus_new_tcp("127.0.0.1", 0);
        // 65,001 holding registers and no other tables, enough for every client's block in
        // run_workload.
        map_ = modbus_mapping_new(0, 0, 65001, 0);
        listen_fd_ = modbus_tcp_listen(ctx_, 128);
        sockaddr_in address{};
        socklen_t size = sizeof address;
        getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        // The serving thread starts only after the listening socket and port exist.
        thread_ = std::thread([this] { run(); });
    }
    ~libmodbus_peer()
    {
        // run checks stop_ at least every 100 ms because of the select timeout, so the join
        // returns within about that time.
        stop_ = true;
        thread_.join();
        // Closes every socket still in all_, the listening one included.
        for (int fd = 0; fd <= max_fd_; ++fd)
            if (FD_ISSET(fd, &all_))
                close(fd);
        modbus_mapping_free(map_);
        modbus_free(ctx_);
    }
    std::uint16_t port() const { return port_; }
    // The serving thread's CPU clock, the one run_workload reads for this server.
    clockid_t cpu_clock()
    {
        clockid_t clock{};
        pthread_getcpuclockid(thread_.native_handle(), &clock);
        return clock;
    }

private:
    void run()
    {
        FD_ZERO(&all_);
        FD_SET(listen_fd_, &all_);
        max_fd_ = listen_fd_;
        std::uint8_t query[MODBUS_TCP_MAX_ADU_LENGTH];
        while (!stop_) {
            // select overwrites the set it is given, so it works on a copy of all_.
            fd_set ready = all_;
            timeval timeout{0, 100000};
            // On a timeout or an error the loop starts again and so checks stop_ again.
            if (select(max_fd_ + 1, &ready, nullptr, nullptr, &timeout) <= 0)
                continue;
            for (int fd = 0; fd <= max_fd_; ++fd) {
                if (!FD_ISSET(fd, &ready))
                    continue;
                if (fd == listen_fd_) {
                    const int client = accept(listen_fd_, nullptr, nullptr);
                    if (client >= 0) {
                        FD_SET(client, &all_);
                        max_fd_ = std::max(max_fd_, client);
                    }
                    continue;
                }
                // One modbus context serves every connection, pointed at each ready socket in turn
                // before receiving.
                modbus_set_socket(ctx_, fd);
                // A query is answered when one was received; -1 drops the connection; 0 leaves the
                // socket open without a reply.
                const int rc = modbus_receive(ctx_, query);
                if (rc > 0) {
                    modbus_reply(ctx_, query, rc, map_);
                } else if (rc == -1) {
                    close(fd);
                    FD_CLR(fd, &all_);
                }
            }
        }
    }

    modbus_t* ctx_;
    modbus_mapping_t* map_;
    int listen_fd_;
    int max_fd_ = 0;
    fd_set all_;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// `connections` libmodbus clients, each on its own thread, for `seconds`.
// `serve` runs on this thread meanwhile and must return once `done` is called.
round_result run_workload(std::uint16_t port, clockid_t server_clock, int connections, double seconds,
                          const std::function<void(const std::function<bool()>&)>& serve)
{
    // One latency list per connection, so each thread writes only its own.
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(connections));
    std::atomic<long long> errors{0};
    std::atomic<int> finished{0};
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    clock_type::time_point start_time, end_time;
    double cpu_start = 0, cpu_end = 0;
    bool measured = false;
    std::vector<std::thread> threads;
    for (int k = 0; k < connections; ++k) {
        threads.emplace_back([&, k] {
            modbus_t* ctx = modbus_new_tcp("127.0.0.1", port);
            modbus_set_response_timeout(ctx, 5, 0);
            modbus_set_slave(ctx, 1);
            // A failed connect counts as an error but still counts as ready and finished, so
            // serve's done condition can still become true.
            if (modbus_connect(ctx) == -1) {
                ++errors;
                ++ready;
                ++finished;
                modbus_free(ctx);
                return;
            }
            ++ready;
            // Every client waits until all are connected and the clock has started.
            while (!go)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            std::vector<std::uint16_t> values(110), got(110);
            auto& mine = latencies[static_cast<std::size_t>(k)];
            // Room for 262,144 latencies per connection.
            mine.reserve(1 << 18);
            // Six 110-register blocks per 1000 addresses: k=7 starts at 110+1000=1110, and k=39,
            // the last of 40, at 330+6000=6330.
            const int base = (k % 6) * 110 + (k / 6) * 1000;
            // n wraps at 65,536, and its lowest bit alternates the two calls, a write first. Each
            // write stores n in every register.
            for (std::uint16_t n = 0; clock_type::now() < end_time; ++n) {
                std::fill(values.begin(), values.end(), n);
                const auto t0 = clock_type::now();
                const int rc = (n & 1) ? modbus_read_registers(ctx, base, 110, got.data())
                                       : modbus_write_registers(ctx, base, 110, values.data());
                const auto t1 = clock_type::now();
                // A short or failed call adds an error and no latency, so it does not count toward
                // the rate.
                if (rc != 110)
                    ++errors;
                else
                    mine.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            }
            modbus_close(ctx);
            modbus_free(ctx);
            ++finished;
        });
    }
    // `serve` must keep calling this. It starts the clock once every client is ready, takes the
    // server's CPU reading once end_time has passed, and reports done when every client has
    // finished.
    serve([&] {
        if (ready == connections && !go) {
            start_time = clock_type::now();
            end_time =
                start_time + std::chrono::duration_cast<clock_type::duration>(std::chrono::duration<double>(seconds));
            cpu_start = cpu_seconds(server_clock);
            go = true;
        }
        if (go && !measured && clock_type::now() >= end_time) {
            cpu_end = cpu_seconds(server_clock);
            measured = true;
        }
        return finished == connections;
    });
    for (std::thread& t : threads)
        t.join();

    round_result r;
    r.errors = errors;
    for (const auto& l : latencies)
        r.latencies_us.insert(r.latencies_us.end(), l.begin(), l.end());
    // Successful requests over the nominal round length, not the measured one.
    r.requests_per_second = static_cast<double>(r.latencies_us.size()) / seconds;
    // If done was never called after end_time, the CPU reading is taken now.
    if (!measured)
        cpu_end = cpu_seconds(server_clock);
    // With no successful request, the CPU per request stays 0.
    if (!r.latencies_us.empty())
        r.server_cpu_us_per_request = (cpu_end - cpu_start) * 1e6 / static_cast<double>(r.latencies_us.size());
    return r;
}

// Runs the event loop (the server's thread) until `done` holds.
void serve_on_event_loop(const std::function<bool()>& done)
{
    // The window's server answers from this thread's event loop while the loop runs. `done` is
    // polled every 20 ms, so the start and the end can lag by up to that much.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(20);
    loop.exec();
}

// For the peer, which serves on its own thread: this thread only waits.
void wait_plain(const std::function<bool()>& done)
{
    while (!done())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Our server runs on this thread, so its CPU is this thread's, including the event loop and the
// polling.
clockid_t this_thread_clock()
{
    clockid_t clock{};
    pthread_getcpuclockid(pthread_self(), &clock);
    return clock;
}

}  // namespace

int main(int argc, char** argv)
{
    lumetrix::bench::headless_by_default();
    QApplication app(argc, argv);
    // At least 0.5 s per round and at least one round.
    const double seconds = argc > 1 ? std::max(0.5, std::atof(argv[1])) : 2.0;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // "ours" or "libmodbus" runs one server alone (for profiling).
    const QString only = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();

    // Set before instance() creates the window, so the server gets a free port, which is read back
    // below.
    frmVarnox_TCP::listen_port = 0;
    frmVarnox_TCP& window = frmVarnox_TCP::instance();
    window.show_modeless();
    if (!window.server() || !window.server()->is_listening()) {
        std::fprintf(stderr, "our server does not listen\n");
        return 1;
    }
    const std::uint16_t ours = window.server()->port();
    libmodbus_peer peer;

    std::printf(
        "Modbus TCP loopback, alternating fn16/fn3 of 110 registers; %d rounds of %.1f s per server,\n"
        "libmodbus and ours taking turns; req/s is the median round, latencies over all rounds\n",
        rounds, seconds);
    std::printf("%5s  %-9s %9s %8s %8s %12s %6s   %s\n", "conns", "server", "req/s", "p50 us", "p99 us",
                "server cpu/req", "errors", "ours/libmodbus");
    // For each connection count, libmodbus and ours take turns round by round. An empty `only`
    // runs both.
    for (int connections : {1, 12, 40}) {
        figures theirs, mine;
        for (int round = 0; round < rounds; ++round) {
            if (only != QLatin1String("ours"))
                theirs.add(run_workload(peer.port(), peer.cpu_clock(), connections, seconds, wait_plain));
            if (only != QLatin1String("libmodbus"))
                mine.add(run_workload(ours, this_thread_clock(), connections, seconds, serve_on_event_loop));
            // Let the closes reach the window before the next run.
            serve_on_event_loop([&] { return window.conn_count() == 0; });
        }
        theirs.finish();
        mine.finish();
        // The ratio prints as 0 when the libmodbus figure is 0, as with "ours" alone.
        std::printf("%5d  %-9s %9.0f %8.1f %8.1f %9.2f us %6lld\n", connections, "libmodbus",
                    theirs.requests_per_second, theirs.p50_us, theirs.p99_us, theirs.server_cpu_us, theirs.errors);
        std::printf("%5d  %-9s %9.0f %8.1f %8.1f %9.2f us %6lld   %.2f\n", connections, "lumetrix",
                    mine.requests_per_second, mine.p50_us, mine.p99_us, mine.server_cpu_us, mine.errors,
                    theirs.requests_per_second > 0 ? mine.requests_per_second / theirs.requests_per_second : 0.0);
    }
    // The log is flushed before its line count is printed.
    window.list().flush();
    std::printf("log lines since the last clearing: %d\n", static_cast<int>(window.line_count));
    return 0;
}
