// The connection layer against real clients: libmodbus as a third-party
// Modbus TCP client (on its own threads, the server keeps the event loop),
// and raw sockets for what no well-behaved client sends.
#include "modbus/modbus_server.h"
#include "modbus/frames.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>
#include <modbus.h>

#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

using namespace lumetrix;
using namespace lumetrix::test;

namespace {

// Exercises modbus_server over loopback TCP, with libmodbus clients and raw sockets playing the
// peers. Each fixture test builds a server on a fresh register_store, listening on a port the
// system picks, and a recorder that keeps every connect, answered-frame and close callback for
// later checks. Blocking client work runs on other threads, through serve_while or plain
// std::thread, while the test thread keeps serving by running a Qt event loop or polling in
// wait_until. The server reads the time from the fixture's now_ms, so idle-slot decisions change
// only when a test assigns it.
struct recorder : socket_events {
    // One entry per peer_connected call; the tests read a slot of 0 as a connection that was taken
    // and then refused.
    struct request_event {
        std::int32_t id;
        QString peer;
        int slot;
    };
    struct close_event {
        int slot;
        QString peer;
        close_reason why;
    };
    std::vector<request_event> requests;
    std::vector<close_event> closes;
    std::vector<std::pair<bytes, bytes>> frames;  // only while keep_frames
    // Counts every answered frame even when keep_frames is false, so the flooding tests can count
    // frames without storing a copy of each.
    int frame_count = 0;
    bool keep_frames = true;

    void peer_connected(std::int32_t id, const QString& peer, int slot) override
    {
        requests.push_back({id, peer, slot});
    }
    void frame_answered(int, const frame_report& frame) override
    {
        ++frame_count;
        // Copies request and reply into owned bytes so the recorded pair can be compared after the
        // callback has returned.
        if (keep_frames)
            frames.emplace_back(bytes(frame.request.begin(), frame.request.end()),
                                bytes(frame.reply.begin(), frame.reply.end()));
    }
    void peer_closed(int slot, const QString& peer, close_reason why) override { closes.push_back({slot, peer, why}); }
    // Linear scan over all recorded closes; false when nothing has closed yet.
    bool closed_for(close_reason why) const
    {
        for (const close_event& c : closes)
            if (c.why == why)
                return true;
        return false;
    }
};

// Runs the client work on its own thread while this thread serves.
void serve_while(const std::function<void()>& client_work)
{
    // The loop runs on the calling thread, which is where the server handles its sockets, so the
    // server keeps answering while client_work blocks on its own thread.
    QEventLoop loop;
    std::thread client([&] {
        client_work();
        // Queued, so the quit is carried out by the loop on the serving thread; if client_work
        // ends before exec starts, the posted quit waits and still ends the loop once it runs.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // Joined only after the loop has returned, so the lambda's captured references stay valid for
    // the whole client run.
    client.join();
}

modbus_t* libmodbus_client(std::uint16_t port, int unit = 1)
{
    // The unit passed in is set as the unit identifier of every request; the 20 s response timeout
    // keeps a slow server from being counted as an error in the long tests.
    modbus_t* ctx = modbus_new_tcp("127.0.0.1", port);
    modbus_set_response_timeout(ctx, 20, 0);
    modbus_set_slave(ctx, unit);
    // On a failed connect the context is freed here and null is returned, so callers only ever
    // hold a connected context or nothing.
    if (modbus_connect(ctx) == -1) {
        modbus_free(ctx);
        return nullptr;
    }
    return ctx;
}

void close_client(modbus_t* ctx)
{
    // Accepts null, so a failed connect's result can be passed straight through.
    if (ctx) {
        modbus_close(ctx);
        modbus_free(ctx);
    }
}

// Reads until `size` bytes arrived on a client socket served by this thread.
QByteArray read_reply(QTcpSocket& client, qsizetype size, int timeout_ms = 5000)
{
    // Bytes accumulate across polls; on timeout the shorter result is returned and callers detect
    // it by comparing sizes; more than size may be returned if more arrived.
    QByteArray got;
    wait_until(
        [&] {
            got += client.readAll();
            return got.size() >= size;
        },
        timeout_ms);
    return got;
}

bytes as_bytes(const QByteArray& a)
{
    return bytes(a.begin(), a.end());
}

class ModbusServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Store and events are declared before server, so the server is destroyed first and never
        // outlives what it was given.
        server = std::make_unique<modbus_server>(*store, &events);
        // Time passes only where a test moves it.
        server->set_clock([this] { return now_ms; });
        // Port 0 lets the system choose a free port, which is read back on the next line.
        ASSERT_TRUE(server->listen(0)) << server->error_text().toStdString();
        port = server->port();
        ASSERT_NE(port, 0);
    }

    // A client socket on this thread, accepted and given its slot.
    std::unique_ptr<QTcpSocket> connect_raw()
    {
        auto client = std::make_unique<QTcpSocket>();
        // The request count also grows for a refused connection, with slot 0, so this returns once
        // the server has handled the accept, whether or not it gave a slot.
        const int before = static_cast<int>(events.requests.size());
        client->connectToHost(QHostAddress::LocalHost, port);
        EXPECT_TRUE(wait_until([&] { return static_cast<int>(events.requests.size()) > before; }));
        return client;
    }

    std::unique_ptr<register_store> store = std::make_unique<register_store>();
    recorder events;
    std::unique_ptr<modbus_server> server;
    std::uint16_t port = 0;
    std::int64_t now_ms = 0;
};

}  // namespace

// Random function-16 blocks over the whole store, then function-3 reads over
// the whole range in every quantity a client uses; the replies match the writes.
TEST_F(ModbusServer, RealClientWritesAndReadsTheWholeRange)
{
    // About 67,000 frames pass here; storing each pair would only cost memory.
    events.keep_frames = false;
    // Mirrors only writes that libmodbus reported as complete, so a failed write cannot cause a
    // false mismatch.
    std::vector<std::uint16_t> model(register_store::count);
    int errors = 0, mismatches = 0, reads = 0;
    std::string first_error;
    serve_while([&] {
        modbus_t* ctx = libmodbus_client(port);
        if (!ctx) {
            errors = 1;
            first_error = "connect failed";
            return;
        }
        // Fixed seed, so a failing run repeats the same blocks.
        std::mt19937 rng(2024);
        std::vector<std::uint16_t> values(MODBUS_MAX_WRITE_REGISTERS);
        for (int start = 0; start <= register_store::last;) {
            // Between 1 and the libmodbus write limit, clipped so the final block ends exactly on
            // the last register.
            const int quantity = std::min<int>(1 + rng() % MODBUS_MAX_WRITE_REGISTERS, register_store::count - start);
            for (int j = 0; j < quantity; ++j)
                values[j] = static_cast<std::uint16_t>(rng());
            if (modbus_write_registers(ctx, start, quantity, values.data()) != quantity) {
                // Only the first failure's text is kept; errors counts them all.
                if (errors++ == 0)
                    first_error = std::string("write: ") + modbus_strerror(errno);
            } else {
                std::copy_n(values.begin(), quantity, model.begin() + start);
            }
            start += quantity;
        }
        std::vector<std::uint16_t> got(MODBUS_MAX_READ_REGISTERS);
        for (int quantity : {1, 110, 123, 125}) {
            for (int start = 0; start <= register_store::last; start += quantity) {
                const int n = std::min(quantity, register_store::count - start);
                ++reads;
                // A failed read skips the comparison, so mismatches counts only reads that
                // returned data.
                if (modbus_read_registers(ctx, start, n, got.data()) != n) {
                    if (errors++ == 0)
                        first_error = std::string("read: ") + modbus_strerror(errno);
                    continue;
                }
                if (!std::equal(got.begin(), got.begin() + n, model.begin() + start))
                    ++mismatches;
            }
        }
        close_client(ctx);
    });
    EXPECT_EQ(errors, 0) << first_error;
    EXPECT_EQ(mismatches, 0);
    // For each quantity q the expected number of reads is ceil(65001 / q): 65001, 591, 529 and 521
    // for q = 1, 110, 123 and 125, which holds with a store of 65001 registers.
    EXPECT_EQ(reads, 65001 + 591 + 529 + 521);
    // Checks the store itself, not only what the replies said; ASSERT stops at the first register
    // that differs.
    for (int r = 0; r < register_store::count; ++r)
        ASSERT_EQ((*store)[r], model[static_cast<std::size_t>(r)]) << r;
}

TEST_F(ModbusServer, RealClientGetsExceptionsAndCarriesOn)
{
    // Seeded values let the later checks show that no refused request wrote anything.
    for (int r = 64980; r <= 65000; ++r)
        store->set(r, 0x1111);
    int illegal_address_read = 0, illegal_address_write = 0, illegal_function = 0, illegal_value = 0;
    int after = -1;
    std::uint16_t last = 0;
    serve_while([&] {
        modbus_t* ctx = libmodbus_client(port, 17);
        if (!ctx)
            return;
        std::uint16_t regs[125];
        // Registers 65000 and 65001; the second lies past the last register, so the whole read is
        // refused with an illegal address.
        if (modbus_read_registers(ctx, 65000, 2, regs) == -1)
            illegal_address_read = errno;
        std::vector<std::uint16_t> values(20, 0x2222);
        // Covers 64990 to 65009, running past the end; the store check at the end shows none of
        // the in-range part was written either.
        if (modbus_write_registers(ctx, 64990, 20, values.data()) == -1)
            illegal_address_write = errno;
        // Function 4 is not served, so it answers with an illegal function exception.
        if (modbus_read_input_registers(ctx, 0, 1, regs) == -1)
            illegal_function = errno;
        // 127 registers: beyond what the reply's single-byte fields can carry.
        const std::uint8_t raw[] = {17, 3, 0, 0, 0, 127};
        std::uint8_t rsp[MODBUS_TCP_MAX_ADU_LENGTH];
        if (modbus_send_raw_request(ctx, raw, sizeof raw) != -1 && modbus_receive_confirmation(ctx, rsp) != -1)
            illegal_value = rsp[8] == 3 && rsp[7] == 0x83 ? EMBXILVAL : 0;
        // After four exceptions the same connection must still answer a normal read, returning one
        // register.
        after = modbus_read_registers(ctx, 65000, 1, &last);
        close_client(ctx);
    });
    EXPECT_EQ(illegal_address_read, EMBXILADD);
    EXPECT_EQ(illegal_address_write, EMBXILADD);
    EXPECT_EQ(illegal_function, EMBXILFUN);
    EXPECT_EQ(illegal_value, EMBXILVAL);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(last, 0x1111);
    for (int r = 64980; r <= 65000; ++r)
        EXPECT_EQ((*store)[r], 0x1111) << r;
}

// 40 clients at once, the 41st taken and closed at once; the 40 go on
// writing and reading their blocks concurrently without a single error.
TEST_F(ModbusServer, FortyConcurrentClientsAndTheFortyFirstRefused)
{
    events.keep_frames = false;
    constexpr int clients = modbus_server::max_conn;
    std::atomic<int> connected{0}, errors{0}, mismatches{0}, finished{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int k = 0; k < clients; ++k) {
        threads.emplace_back([&, k] {
            // Each thread sends a different unit identifier, 1 to 40.
            modbus_t* ctx = libmodbus_client(port, k + 1);
            if (!ctx) {
                ++errors;
                ++finished;
                return;
            }
            ++connected;
            // Connections are held but silent until the refused newcomer has been checked, so the
            // slot table is full and stable at that point.
            while (!go)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::mt19937 rng(static_cast<unsigned>(k));
            // Blocks of 1600 registers per client, 0 to 63999 in all, so concurrent writers never
            // touch each other's registers.
            const int base = k * 1600;
            std::vector<std::uint16_t> values(MODBUS_MAX_WRITE_REGISTERS), got(MODBUS_MAX_READ_REGISTERS);
            for (int round = 0; round < 60; ++round) {
                const int quantity = 1 + static_cast<int>(rng() % MODBUS_MAX_WRITE_REGISTERS);
                // Start stays within the first 1475 registers of the block, so start plus at most
                // 123 written registers stays inside the block.
                const int start = base + static_cast<int>(rng() % (1600 - MODBUS_MAX_READ_REGISTERS));
                for (int j = 0; j < quantity; ++j)
                    values[j] = static_cast<std::uint16_t>(rng());
                if (modbus_write_registers(ctx, start, quantity, values.data()) != quantity) {
                    ++errors;
                    continue;
                }
                if (modbus_read_registers(ctx, start, quantity, got.data()) != quantity)
                    ++errors;
                else if (!std::equal(values.begin(), values.begin() + quantity, got.begin()))
                    ++mismatches;
                // Reads the block's first 125 registers, which the same client may just have
                // written.
                if (modbus_read_registers(ctx, base, 125, got.data()) != 125)
                    ++errors;
            }
            close_client(ctx);
            ++finished;
        });
    }
    // Also ends early on a connect error, so a failed client does not cost the full 30 s.
    ASSERT_TRUE(wait_until([&] { return server->conn_count() == clients || errors > 0; }, 30000));
    ASSERT_EQ(errors, 0);
    EXPECT_EQ(connected, clients);
    // The 40 connections fill slots 1 to 40.
    for (int slot = 1; slot <= clients; ++slot)
        EXPECT_TRUE(server->in_use(slot)) << slot;

    int refused_read = 0;
    bool refused_connected = false;
    serve_while([&] {
        modbus_t* ctx = libmodbus_client(port);
        // The TCP connect itself succeeds; the refusal shows as the connection being closed, so
        // the read that follows fails.
        refused_connected = ctx != nullptr;
        std::uint16_t reg;
        if (ctx)
            refused_read = modbus_read_registers(ctx, 0, 1, &reg);
        close_client(ctx);
    });
    EXPECT_TRUE(refused_connected);
    EXPECT_EQ(refused_read, -1);
    // The refused connection is reported with slot 0 in peer_connected, and the later check on
    // closes shows it gets no peer_closed.
    ASSERT_EQ(events.requests.size(), static_cast<std::size_t>(clients + 1));
    EXPECT_EQ(events.requests.back().slot, 0);
    EXPECT_EQ(server->conn_count(), clients);

    go = true;
    // Each thread counts itself finished whether it ran its rounds or failed to connect, so this
    // count always reaches 40.
    EXPECT_TRUE(wait_until([&] { return finished == clients; }, 120000));
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(mismatches, 0);
    EXPECT_TRUE(wait_until([&] { return server->conn_count() == 0; }));
    // One close per served client and none for the refused newcomer.
    EXPECT_EQ(events.closes.size(), static_cast<std::size_t>(clients));
}

namespace {

// A raw client that connects and, when asked, sends one read and takes its reply.
struct raw_peer {
    std::unique_ptr<QTcpSocket> socket;
    bool speak(unsigned id)
    {
        // A one-register read of register 0 for unit 1; its reply is 7 header bytes, function,
        // byte count and 2 data bytes, 11 in all.
        socket->write(to_qbytes(read_request(id, 1, 0, 1)));
        return read_reply(*socket, 11).size() == 11;
    }
    bool connected() const { return socket->state() == QAbstractSocket::ConnectedState; }
};

}  // namespace

// Every slot held: the peer silent longest gives its slot up once it has been
// silent for more than 10 s, and only then; the others keep theirs.
TEST_F(ModbusServer, PeerSilentLongestGivesItsSlotToANewOne)
{
    std::vector<raw_peer> peers;
    // Taken in order at time 0, so peers[k] holds slot k + 1.
    for (int k = 0; k < modbus_server::max_conn; ++k)
        peers.push_back({connect_raw()});
    ASSERT_EQ(server->conn_count(), modbus_server::max_conn);

    // Slot 8 never speaks; slot 3 last spoke at 2 s; all others at 5 s.
    now_ms = 2000;
    ASSERT_TRUE(peers[2].speak(1));
    now_ms = 5000;
    for (int k = 0; k < modbus_server::max_conn; ++k)
        if (k != 2 && k != 7) {
            // Every peer except slot 3 (index 2) and slot 8 (index 7) speaks at 5 s.
            ASSERT_TRUE(peers[std::size_t(k)].speak(2)) << k;
        }

    struct step {
        std::int64_t at;
        int freed;  // slot given to the newcomer, 0: refused
    };
    const step steps[] = {
        {10000, 0},              // slot 8 silent exactly 10 s: not more
        {10001, 8},              // slot 8 silent longest
        {12000, 0},              // slot 3 silent exactly 10 s; slot 8's newcomer silent 1999 ms
        {12001, 3}, {15000, 0},  // the rest spoke at 5 s
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.at);
        now_ms = s.at;
        const std::size_t closes = events.closes.size();
        // Each newcomer connects at the step's time and, when given a slot, speaks at that same
        // time.
        raw_peer newcomer{connect_raw()};
        EXPECT_EQ(events.requests.back().slot, s.freed);
        EXPECT_EQ(server->conn_count(), modbus_server::max_conn);
        if (s.freed == 0) {
            EXPECT_EQ(events.closes.size(), closes);
            // A refused newcomer has its connection closed by the server.
            EXPECT_TRUE(wait_until([&] { return !newcomer.connected(); }));
            continue;
        }
        ASSERT_EQ(events.closes.size(), closes + 1);
        EXPECT_EQ(events.closes.back().slot, s.freed);
        EXPECT_EQ(events.closes.back().why, close_reason::idle);
        EXPECT_EQ(events.closes.back().peer, "127.0.0.1");
        // The evicted peer's own socket is disconnected.
        EXPECT_TRUE(wait_until([&] { return !peers[std::size_t(s.freed - 1)].connected(); }));
        EXPECT_TRUE(newcomer.speak(3));
        // Keeps peers[slot - 1] pointing at the peer that now holds that slot.
        peers[std::size_t(s.freed - 1)] = std::move(newcomer);
    }
    for (int k = 0; k < modbus_server::max_conn; ++k)
        EXPECT_TRUE(peers[std::size_t(k)].connected()) << k;
}

// Forty peers that connected and went quiet (units that lost power): a real
// client arriving later is served in the slot of the first of them.
TEST_F(ModbusServer, FortyIdlePeersDoNotLockOutABusyClient)
{
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int k = 0; k < modbus_server::max_conn; ++k)
        idle.push_back(connect_raw());
    // All 40 connected at time 0 and never spoke, so each has been silent 60 s and the tie goes to
    // slot 1.
    now_ms = 60000;
    int written = 0, read = 0;
    std::uint16_t got[3] = {};
    serve_while([&] {
        modbus_t* ctx = libmodbus_client(port);
        if (!ctx)
            return;
        const std::uint16_t values[3] = {11, 22, 33};
        for (int round = 0; round < 20; ++round) {
            // Each comparison adds 1 only when the whole transfer succeeded.
            written += modbus_write_registers(ctx, 700, 3, values) == 3;
            read += modbus_read_registers(ctx, 700, 3, got) == 3;
        }
        close_client(ctx);
    });
    EXPECT_EQ(written, 20);
    EXPECT_EQ(read, 20);
    EXPECT_EQ(got[2], 33);
    // The idle peer's slot, then the client's own close.
    ASSERT_TRUE(wait_until([&] { return events.closes.size() == 2; }));
    EXPECT_EQ(events.closes[0].slot, 1);
    EXPECT_EQ(events.closes[0].why, close_reason::idle);
    EXPECT_EQ(events.requests.back().slot, 1);
    // Only the first idle peer is disconnected; the other 39 keep their slots.
    EXPECT_TRUE(wait_until([&] { return idle[0]->state() == QAbstractSocket::UnconnectedState; }));
    for (int k = 1; k < modbus_server::max_conn; ++k)
        EXPECT_EQ(idle[std::size_t(k)]->state(), QAbstractSocket::ConnectedState) << k;
}

// Forty units that write every half second over a minute: a newcomer is
// refused each time and nobody loses a slot.
TEST_F(ModbusServer, FortyBusyPeersKeepTheirSlots)
{
    events.keep_frames = false;
    constexpr int clients = modbus_server::max_conn;
    // 120 rounds at 500 ms apart cover a simulated minute.
    constexpr int rounds = 120;
    std::atomic<int> errors{0}, finished{0}, round_done{0};
    std::atomic<int> round{-1};
    std::vector<std::thread> threads;
    for (int k = 0; k < clients; ++k) {
        threads.emplace_back([&, k] {
            modbus_t* ctx = libmodbus_client(port, k + 1);
            if (!ctx) {
                ++errors;
                ++finished;
                return;
            }
            std::uint16_t value = 0;
            for (int r = 0; r < rounds; ++r) {
                // Each client waits until the test thread publishes round r, so no client writes
                // ahead of the clock.
                while (round < r)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                value = static_cast<std::uint16_t>(r);
                // Each client writes only its own register, 2000 + k, so the final values show
                // every client's last write arrived.
                if (modbus_write_registers(ctx, 2000 + k, 1, &value) != 1)
                    ++errors;
                ++round_done;
            }
            close_client(ctx);
            ++finished;
        });
    }
    ASSERT_TRUE(wait_until([&] { return server->conn_count() == clients || errors > 0; }, 30000));
    ASSERT_EQ(errors, 0);
    const std::size_t requests = events.requests.size();
    for (int r = 0; r < rounds; ++r) {
        // The clock moves before the round is released, so no peer is ever more than one round,
        // 500 ms, behind the time the server sees.
        now_ms = 500 * std::int64_t(r + 1);
        round = r;
        ASSERT_TRUE(wait_until([&] { return round_done == clients * (r + 1) || errors > 0; }, 10000)) << r;
        // Rounds 15, 45, 75 and 105 each bring one newcomer.
        if (r % 30 == 15) {
            auto newcomer = std::make_unique<QTcpSocket>();
            newcomer->connectToHost(QHostAddress::LocalHost, port);
            // One new request per earlier newcomer: at round 45, r / 30 is 1, so the count must
            // pass requests + 1.
            ASSERT_TRUE(wait_until([&] { return events.requests.size() > requests + std::size_t(r / 30); }));
            EXPECT_EQ(events.requests.back().slot, 0);
            EXPECT_TRUE(wait_until([&] { return newcomer->state() == QAbstractSocket::UnconnectedState; }));
        }
    }
    EXPECT_TRUE(wait_until([&] { return finished == clients; }, 30000));
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(errors, 0);
    for (int k = 0; k < clients; ++k)
        EXPECT_EQ((*store)[2000 + k], rounds - 1) << k;
    EXPECT_FALSE(events.closed_for(close_reason::idle));
}

// Slots 1..40, lowest free first; the count is the number of open connections.
TEST_F(ModbusServer, ConnectionsTakeTheLowestFreeSlot)
{
    auto a = connect_raw();
    auto b = connect_raw();
    auto c = connect_raw();
    EXPECT_EQ(events.requests[0].slot, 1);
    EXPECT_EQ(events.requests[1].slot, 2);
    EXPECT_EQ(events.requests[2].slot, 3);
    EXPECT_EQ(events.requests[0].peer, "127.0.0.1");
    // Connection identifiers are positive.
    EXPECT_GT(events.requests[0].id, 0);
    EXPECT_EQ(server->conn_count(), 3);

    // Slot 2 is freed by the peer closing it, which is recorded as close_reason::peer.
    b->disconnectFromHost();
    ASSERT_TRUE(wait_until([&] { return server->conn_count() == 2; }));
    EXPECT_FALSE(server->in_use(2));
    ASSERT_EQ(events.closes.size(), 1u);
    EXPECT_EQ(events.closes[0].slot, 2);
    EXPECT_EQ(events.closes[0].why, close_reason::peer);

    auto d = connect_raw();
    // The newcomer takes slot 2, the lowest free one, although slot 4 was never used.
    EXPECT_EQ(events.requests.back().slot, 2);
    EXPECT_EQ(server->conn_count(), 3);

    // The count and close events are checked right away, with no wait, so close_all reports its
    // closes before it returns, here from the highest slot down.
    server->close_all();
    EXPECT_EQ(server->conn_count(), 0);
    ASSERT_EQ(events.closes.size(), 4u);
    EXPECT_EQ(events.closes[1].slot, 3);
    EXPECT_EQ(events.closes[2].slot, 2);
    EXPECT_EQ(events.closes[3].slot, 1);
    for (QTcpSocket* s : {a.get(), c.get(), d.get()})
        EXPECT_TRUE(wait_until([&] { return s->state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(ModbusServer, AcceptedSocketsKeepAliveWithoutDelay)
{
    auto client = connect_raw();
    ASSERT_TRUE(server->in_use(1));
    // The descriptor of the accepted server-side socket, not of the client, so the options read
    // are the ones the server set.
    const int fd = static_cast<int>(server->socket(1)->socketDescriptor());
    auto option = [fd](int level, int name) {
        // Starts at -1 so a failed getsockopt is not read as a zero.
        int value = -1;
        socklen_t size = sizeof value;
        getsockopt(fd, level, name, &value, &size);
        return value;
    };
    EXPECT_NE(option(SOL_SOCKET, SO_KEEPALIVE), 0);
    // The keep-alive timings are in seconds, with the count in probes.
    EXPECT_EQ(option(IPPROTO_TCP, TCP_KEEPIDLE), 60);
    EXPECT_EQ(option(IPPROTO_TCP, TCP_KEEPINTVL), 10);
    EXPECT_EQ(option(IPPROTO_TCP, TCP_KEEPCNT), 3);
    EXPECT_NE(option(IPPROTO_TCP, TCP_NODELAY), 0);
}

// A frame split over arrivals is answered once whole; three frames in one
// arrival are answered in order, each with its own transaction identifier.
TEST_F(ModbusServer, SplitAndBackToBackFramesOverTheWire)
{
    auto client = connect_raw();
    const bytes write = write_request(0x1111, 5, 300, {0xBEEF, 0xCAFE, 7});
    // 9 bytes: the 7-byte MBAP header, the function code, and the high byte of the start address.
    client->write(to_qbytes(bytes(write.begin(), write.begin() + 9)));
    client->flush();
    // The predicate never holds, so this is a 60 ms pause that still lets the server handle the
    // partial frame.
    wait_until([] { return false; }, 60);
    EXPECT_EQ(events.frame_count, 0);
    EXPECT_EQ((*store)[300], 0);
    client->write(to_qbytes(bytes(write.begin() + 9, write.end())));
    // A write reply echoes the start address 0x012C = 300 and the quantity 3.
    EXPECT_EQ(to_hex(as_bytes(read_reply(*client, 12))), to_hex(from_hex("1111 0000 0006 05 10 012C 0003")));
    EXPECT_EQ((*store)[300], 0xBEEF);
    EXPECT_EQ((*store)[302], 7);

    const bytes three =
        concat({read_request(0x2001, 1, 300, 1), write_request(0x2002, 2, 301, {9}), read_request(0x2003, 3, 300, 2)});
    client->write(to_qbytes(three));
    const bytes replies = as_bytes(read_reply(*client, 11 + 12 + 13));
    // The third frame reads 301 as 9, so the write in the second frame was applied before the
    // third was answered.
    EXPECT_EQ(to_hex(replies), to_hex(from_hex("2001 0000 0005 01 03 02 BEEF"
                                               "2002 0000 0006 02 10 012D 0001"
                                               "2003 0000 0007 03 03 04 BEEF 0009")));
    EXPECT_EQ(server->conn_count(), 1);
}

// The clock runs from the first byte of the unfinished frame: a frame that
// trickles in within the limit is served, one that stalls closes the connection.
TEST_F(ModbusServer, StalledFrameClosesTheConnection)
{
    // Each pause is well below the limit, both together well above it.
    server->set_stall_timeout_ms(1000);
    auto client = connect_raw();
    const bytes a = read_request(1, 1, 0, 1), b = read_request(2, 1, 0, 1);
    client->write(to_qbytes(bytes(a.begin(), a.begin() + 5)));
    // Frame a began 600 ms ago; the next write completes it and starts b, so b's clock begins
    // there.
    wait_until([] { return false; }, 600);
    client->write(to_qbytes(concat({bytes(a.begin() + 5, a.end()), bytes(b.begin(), b.begin() + 3)})));
    wait_until([] { return false; }, 600);
    client->write(to_qbytes(bytes(b.begin() + 3, b.end())));
    // Two 11-byte replies; neither frame took 1000 ms from its first byte, though the whole
    // exchange took about 1200 ms.
    EXPECT_EQ(read_reply(*client, 22).size(), 22);
    EXPECT_EQ(server->conn_count(), 1);

    // The first 5 bytes of a frame with nothing after them start a stall that runs past the 1000
    // ms limit.
    client->write(to_qbytes(bytes(a.begin(), a.begin() + 5)));
    ASSERT_TRUE(wait_until([&] { return server->conn_count() == 0; }, 5000));
    EXPECT_TRUE(events.closed_for(close_reason::stalled));
    EXPECT_TRUE(wait_until([&] { return client->state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(ModbusServer, UnfollowableLengthClosesAfterEarlierFrames)
{
    auto client = connect_raw();
    // The second frame's length field is 0x0100, 256 bytes after that field, more than the few
    // bytes that follow; the first frame is answered and then the connection is closed.
    client->write(to_qbytes(concat({read_request(1, 1, 0, 1), from_hex("0002 0000 0100 01 04 0000 0001")})));
    EXPECT_EQ(read_reply(*client, 11).size(), 11);
    ASSERT_TRUE(wait_until([&] { return server->conn_count() == 0; }));
    EXPECT_TRUE(events.closed_for(close_reason::bad_length));
    // The bad frame is not answered, not even with an exception.
    EXPECT_EQ(events.frame_count, 1);
}

// A write above 505 registers is refused from its head; its bytes are
// dropped as they come and the connection goes on with the next frame.
TEST_F(ModbusServer, OversizedWriteIsRefusedAndSkipped)
{
    auto client = connect_raw();
    // Length 7 + 1200 = 1207 covers unit, function, start, quantity, byte count and 600 registers
    // of data.
    bytes big = header(0x3001, 0, 7 + 2 * 600, 1, 16);
    put16(big, 0);
    put16(big, 600);
    // The byte count is 0 because 1200 does not fit in one byte.
    big.push_back(0);
    // 13 header and field bytes, then 1200 data bytes.
    big.resize(13 + 1200, 0x55);
    client->write(to_qbytes(concat({big, read_request(0x3002, 1, 0, 1)})));
    // A 9-byte exception reply, 0x90 code 3, then the following read answered normally in 11
    // bytes.
    EXPECT_EQ(to_hex(as_bytes(read_reply(*client, 9 + 11))),
              to_hex(from_hex("3001 0000 0003 01 90 03  3002 0000 0005 01 03 02 0000")));
    EXPECT_EQ((*store)[0], 0);
    EXPECT_EQ(server->conn_count(), 1);
}

// A peer that sends without reading stops being served and is closed; the
// server's memory for it stays bounded, and other peers are not disturbed.
TEST_F(ModbusServer, PeerThatNeverReadsIsClosed)
{
    events.keep_frames = false;
    long long sent = 0;
    int send_error = 0;
    serve_while([&] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 4096;
        // A small receive buffer on the peer makes replies back up after a few kilobytes.
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        const timeval timeout{10, 0};
        // A blocking send gives up after 10 s instead of hanging the client thread.
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return;
        }
        bytes batch;
        for (int k = 0; k < 100; ++k) {
            // Each 12-byte request asks for 125 registers, a 259-byte reply; 100 per batch and
            // 8000 batches come to about 207 MB of replies.
            const bytes r = read_request(static_cast<unsigned>(k), 1, 0, 125);
            batch.insert(batch.end(), r.begin(), r.end());
        }
        // 200 MB of replies at most: far beyond any buffer on the way.
        for (int round = 0; round < 8000; ++round) {
            // MSG_NOSIGNAL makes a send to a closed connection fail with EPIPE instead of raising
            // SIGPIPE in the test process.
            const ssize_t n = ::send(fd, batch.data(), batch.size(), MSG_NOSIGNAL);
            if (n < 0) {
                send_error = errno;
                break;
            }
            sent += n;
        }
        ::close(fd);
    });
    EXPECT_NE(send_error, 0) << "sent " << sent << " bytes without being closed";
    EXPECT_TRUE(events.closed_for(close_reason::replies_unread));
    EXPECT_TRUE(wait_until([&] { return server->conn_count() == 0; }));

    // Still serving.
    auto client = connect_raw();
    client->write(to_qbytes(read_request(9, 1, 0, 1)));
    EXPECT_EQ(read_reply(*client, 11).size(), 11);
}

// A peer that stops reading and then resets the connection: the reset shows
// while the server is still handing out replies to its last frames.
TEST_F(ModbusServer, PeerResetWhileRepliesWaitIsDroppedCleanly)
{
    events.keep_frames = false;
    // This socket stays on the test thread, so every send below uses MSG_DONTWAIT and the thread
    // never blocks the server.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    const int small = 4096;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_TRUE(wait_until([&] { return server->conn_count() == 1; }));
    QTcpSocket* served = server->socket(1);
    ASSERT_NE(served, nullptr);
    const int served_fd = static_cast<int>(served->socketDescriptor());
    // A small send buffer on the server-side socket makes replies queue in the QTcpSocket, visible
    // as bytesToWrite.
    setsockopt(served_fd, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);

    bytes batch;
    for (int k = 0; k < 8; ++k)
        batch = concat({batch, read_request(static_cast<unsigned>(k), 1, 0, 125)});
    // Until replies wait in the server's own buffer, well below its limit.
    for (int round = 0; round < 2000 && served->bytesToWrite() == 0; ++round) {
        ::send(fd, batch.data(), batch.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        // Each round serves for up to 5 ms; the loop stops once replies are queued, or after 2000
        // rounds.
        wait_until([&] { return served->bytesToWrite() > 0; }, 5);
    }
    ASSERT_GT(served->bytesToWrite(), 0);
    ASSERT_EQ(server->conn_count(), 1);

    ::send(fd, batch.data(), batch.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    // Linger on with a zero timeout makes close send a reset instead of a normal shutdown.
    const linger reset{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::close(fd);

    EXPECT_TRUE(wait_until([&] { return server->conn_count() == 0; }, 5000));
    // The reset produces exactly one close event.
    EXPECT_EQ(events.closes.size(), 1u);
    EXPECT_FALSE(server->in_use(1));

    // Still serving.
    auto client = connect_raw();
    client->write(to_qbytes(read_request(9, 1, 0, 1)));
    EXPECT_EQ(read_reply(*client, 11).size(), 11);
}

TEST(ModbusServerListen, TakenPortFailsWithAReason)
{
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::Any, 0));
    // The store is created before both servers and deleted after both scopes end, so it outlives
    // them.
    register_store* store = new register_store;
    {
        modbus_server server(*store);
        // The port is held by another listener, so listen fails but is not reported as access
        // denied.
        EXPECT_FALSE(server.listen(holder.serverPort()));
        EXPECT_FALSE(server.is_listening());
        EXPECT_FALSE(server.error_text().isEmpty());
        EXPECT_FALSE(server.access_denied());
        EXPECT_EQ(server.conn_count(), 0);
    }
    // Skipped as root, since root may bind port 502.
    if (geteuid() != 0) {
        modbus_server server(*store);
        EXPECT_FALSE(server.listen(502));
        EXPECT_TRUE(server.access_denied());
    }
    delete store;
}
