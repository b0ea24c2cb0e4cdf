// Plays six Varnox units and six Rudlex systems for the live windows: every
// 500 ms it writes a changing register block per unit and system to the
// server on this machine (Rudlex blocks in two frames, 123 + 87 registers,
// as libmodbus writes at most 123).
//
//   live_feeder [--port N] [--seconds N] [--varnox-base N] [--rudlex-base N]
//
// Loopback only: it never talks to another host.
#include <modbus.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int units = 6;
// Registers per Varnox unit: unit u starts at varnox-base + 110 u, so the six blocks fill 660
// consecutive registers.
constexpr int varnox_block = 110;
// Registers per Rudlex system: system s starts at rudlex-base + 210 s and goes out as 123
// registers, then 87.
constexpr int rudlex_block = 210;
constexpr int rudlex_first_frame = 123;
// Highest accepted base. With it, the last Rudlex register is 62300 + 6 × 210 − 1 = 63559, which
// stays inside the 16-bit address range.
constexpr int base_max = 62300;
constexpr auto period = std::chrono::milliseconds(500);

// Set by the signal handler and read once per round by the loop in main, so an interrupt ends the
// program at the next round.
std::atomic<bool> stop{false};

void on_signal(int)
{
    stop = true;
}

struct options {
    int port = 502;
    double seconds = 0;  // 0: until interrupted
    int varnox_base = 0;
    int rudlex_base = 1000;
};

void usage()
{
    std::fprintf(stderr,
                 "usage: live_feeder [--port N] [--seconds N] [--varnox-base N] [--rudlex-base N]\n"
                 "  --port         server port on 127.0.0.1 (default 502)\n"
                 "  --seconds      stop after this many seconds (default: run until Ctrl+C)\n"
                 "  --varnox-base  first register of Varnox unit 1 (default 0)\n"
                 "  --rudlex-base  first register of Rudlex system 1 (default 1000)\n");
}

// Every option takes one value, read as a double. A missing or non-numeric value, an unknown
// option or an out-of-range value returns false, and main then prints usage. Whole-number options
// drop any fraction, so --port 502.9 gives 502.
bool parse(int argc, char** argv, options& opt)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return false;
        if (i + 1 >= argc)
            return false;
        char* end = nullptr;
        const double value = std::strtod(argv[++i], &end);
        if (end == argv[i] || *end != '\0' || !std::isfinite(value))
            return false;
        if (arg == "--port" && value >= 1 && value <= 65535)
            opt.port = int(value);
        else if (arg == "--seconds" && value >= 0)
            opt.seconds = value;
        else if (arg == "--varnox-base" && value >= 0 && value <= base_max)
            opt.varnox_base = int(value);
        else if (arg == "--rudlex-base" && value >= 0 && value <= base_max)
            opt.rudlex_base = int(value);
        else
            return false;
    }
    return true;
}

std::uint16_t word(double value)
{
    // Signed values go out as two's complement words.
    const long v = std::lround(value);
    // Clamping before the int16 cast holds out-of-range values at the limits: -5 gives 65531
    // (0xFFFB) and 40000 gives 32767.
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(v, -32768L, 32767L)));
}

std::uint16_t uword(double value)
{
    // Negatives become 0, and anything above 65535 stays 65535.
    return static_cast<std::uint16_t>(std::clamp(std::lround(value), 0L, 65535L));
}

// Slow waves, a different phase per unit, so every tab moves on its own.
double wave(double t, int unit, double period_s, double phase = 0)
{
    // Unit u is shifted by 0.9 u radians. Callers also pass unit + k or a sensor number here, so
    // cylinders and sensors get their own phases.
    return std::sin(2 * std::numbers::pi * t / period_s + unit * 0.9 + phase);
}

// Status bits walking through ready, + alarm relay 2, + alarm relay 1, dark.
std::uint16_t status_word(int step)
{
    // Four steps, each adding a bit to the one before: 0x20, then 0x60 = 0x20 | 0x40, then 0xE0 =
    // 0x60 | 0x80, then all bits clear.
    switch (step % 4) {
    case 0: return 0x20;
    case 1: return 0x60;
    case 2: return 0xE0;
    default: return 0;
    }
}

std::array<std::uint16_t, varnox_block> varnox_block_at(double t, int unit)
{
    std::array<std::uint16_t, varnox_block> r{};
    // Unit 0 swings between 700 and 1100 rpm and unit 5 between 1450 and 1850; the cylinder speeds
    // below build on this value.
    const double rpm = 900 + 150 * unit + 200 * wave(t, unit, 40);
    r[1] = uword(70 + 25 * wave(t, unit, 30));          // tsig
    r[2] = uword(rpm);                                  // rpm
    r[3] = uword(12000 + 3000 * wave(t, unit, 50, 1));  // tmv, 1/100 mV
    r[4] = uword(65 + 20 * wave(t, unit, 25, 2));       // teff_dc
    r[5] = uword(40 + 15 * wave(t, unit, 35, 3));       // teff_ac
    // Steps to the next status every 5 s, with each unit one step ahead of the one before.
    r[7] = status_word(int(t / 5) + unit);
    // Units 0..5 get 6, 8, ... 16 cylinders, so at most 16 of each table's 24 slots are used and
    // the highest register touched is 86 + 15 = 101.
    const int cylinders = 6 + 2 * unit;
    r[11] = uword(cylinders);
    for (int k = 0; k < cylinders && k < 24; ++k) {
        // Each cylinder's offsets take their phase from unit + k (speed) and unit + 2k (thermo).
        // The signed tables hold the offsets and the unsigned ones the absolute values.
        const double speed_diff = 30 * wave(t, unit + k, 20);
        const double thermo_diff = 20 * wave(t, unit + 2 * k, 15, 1);
        r[std::size_t(12 + k)] = uword(rpm + speed_diff);
        r[std::size_t(36 + k)] = word(speed_diff);
        r[std::size_t(62 + k)] = uword(80 + thermo_diff);
        r[std::size_t(86 + k)] = word(thermo_diff);
    }
    return r;
}

std::array<std::uint16_t, rudlex_block> rudlex_block_at(double t, int system)
{
    std::array<std::uint16_t, rudlex_block> r{};
    for (int i = 0; i < 16; ++i) {
        const int s = system * 16 + i;
        // Sensor i's register in a 16-register table that starts at first. The tables start at 1,
        // 17, ... 97, then at 114 and 130, ending at 145.
        const auto at = [i](int first) { return std::size_t(first + i); };
        r[at(1)] = uword(30 + 25 * wave(t, s, 40));          // omc_rel
        r[at(17)] = uword(800 + 300 * wave(t, s, 60, 1));    // reference
        r[at(33)] = word(70 + 10 * wave(t, s, 45, 2));       // temperature
        r[at(49)] = uword(50 + 45 * wave(t, s, 30, 3));      // oil mist, 1/10 mg/l
        r[at(65)] = word(850 + 60 * wave(t, s, 50, 4));      // temperature, 1/10
        r[at(81)] = word(30 * wave(t, s, 20, 5));            // deviation, 1/10
        r[at(97)] = uword(20 + 15 * wave(t, s, 10, 6));      // peak acceleration, 1/10 g
        r[at(114)] = uword(40 + 30 * wave(t, s, 35, 7));     // opacity
        r[at(130)] = uword(1000 + 200 * wave(t, s, 55, 8));  // transmission
    }
    r[147] = status_word(int(t / 7) + system);     // sensor 1's word drives the relay LEDs
    r[196] = uword(1 + system);                    // first COT sensor
    // int(t / 10 + system) % 4 gives 0..3, so the count runs from 4 to 7. At t = 25 s, system 1
    // reads int(3.5) = 3 and reports 7.
    r[197] = uword(4 + int(t / 10 + system) % 4);  // COT count, changing now and then
    r[198] = uword(25);                            // COT limit, 1/10 degree
    return r;
}

bool write_block(modbus_t* ctx, int start, const std::uint16_t* values, int count)
{
    // Counts as success only when libmodbus reports every register written. On failure it returns
    // -1 and sets errno, which modbus_strerror then reads.
    if (modbus_write_registers(ctx, start, count, values) == count)
        return true;
    std::fprintf(stderr, "write of %d registers at %d failed: %s\n", count, start, modbus_strerror(errno));
    return false;
}

modbus_t* connect_loopback(int port)
{
    modbus_t* ctx = modbus_new_tcp("127.0.0.1", port);
    if (!ctx)
        return nullptr;
    // A two-second response timeout makes a stalled server fail the write instead of blocking the
    // round.
    modbus_set_response_timeout(ctx, 2, 0);
    if (modbus_connect(ctx) == -1) {
        // The context is freed here on a failed connect, so the caller holds either a connected
        // context or nullptr.
        modbus_free(ctx);
        return nullptr;
    }
    return ctx;
}

}  // namespace

int main(int argc, char** argv)
{
    options opt;
    if (!parse(argc, argv, opt)) {
        usage();
        return 2;
    }
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);

    const auto begin = std::chrono::steady_clock::now();
    auto next = begin;
    modbus_t* ctx = nullptr;
    long rounds = 0, failures = 0;
    // Each round stamps t from the start, reconnects if there is no connection, writes all twelve
    // blocks and then sleeps until the next 500 ms mark.
    while (!stop) {
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        // A seconds value of 0 disables the limit. Otherwise the check runs only at the start of a
        // round, so a round already begun is finished.
        if (opt.seconds > 0 && t >= opt.seconds)
            break;
        if (!ctx) {
            ctx = connect_loopback(opt.port);
            if (!ctx)
                std::fprintf(stderr, "no server on 127.0.0.1:%d (%s); trying again\n", opt.port,
                             modbus_strerror(errno));
        }
        if (ctx) {
            bool ok = true;
            // The && ok in both loop tests stops at the first failed write and skips the rest of
            // that round's blocks.
            for (int u = 0; u < units && ok; ++u) {
                const auto block = varnox_block_at(t, u);
                ok = write_block(ctx, opt.varnox_base + varnox_block * u, block.data(), varnox_block);
            }
            for (int s = 0; s < units && ok; ++s) {
                const auto block = rudlex_block_at(t, s);
                const int start = opt.rudlex_base + rudlex_block * s;
                ok = write_block(ctx, start, block.data(), rudlex_first_frame)
                     && write_block(ctx, start + rudlex_first_frame, block.data() + rudlex_first_frame,
                                    rudlex_block - rudlex_first_frame);
            }
            // After any failed write the connection is dropped and reopened in the next round.
            if (!ok) {
                ++failures;
                modbus_close(ctx);
                modbus_free(ctx);
                ctx = nullptr;
            }
            ++rounds;
        }
        // next advances by whole periods from the start, not from now. A slow round is therefore
        // followed at once by the next one, and the schedule does not drift.
        next += period;
        std::this_thread::sleep_until(next);
    }
    if (ctx) {
        modbus_close(ctx);
        modbus_free(ctx);
    }
    std::printf("live_feeder: %ld rounds, %ld failed\n", rounds, failures);
    // Exit 0 only when at least one round ran and none failed; otherwise 1. Bad arguments give 2.
    return failures == 0 && rounds > 0 ? 0 : 1;
}
