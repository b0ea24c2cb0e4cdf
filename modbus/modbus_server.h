#pragma once
// The connection layer of the Modbus TCP server: a listening socket and up to
// 40 connections in slots 1..40, all on the thread that owns it (the UI
// thread). Each connection buffers its bytes (frame_stream) and every whole
// frame is answered at once, without giving the event loop a turn.
#include "modbus/frame_codec.h"
#include "modbus/frame_stream.h"
#include "modbus/register_store.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QHostAddress;
class QTcpSocket;
class QTimer;

namespace lumetrix {

enum class close_reason {
    peer,            // the peer closed or the connection broke
    kill,            // "Kill all connections" or the owner closing a slot
    stalled,         // a frame stayed unfinished too long
    bad_length,      // a frame whose length field cannot be followed
    replies_unread,  // the peer sends without reading its replies
    idle,            // silent too long while a new peer wanted a slot
};

struct frame_report {
    std::span<const std::uint8_t> request;  // the frame; for an oversized write its 12-byte head
    std::span<const std::uint8_t> reply;    // empty when nothing was sent
    frame_outcome outcome;
};

// What the server reports to whoever listens, in the order it happens.
class socket_events {
public:
    virtual ~socket_events() = default;
    // A peer connected. slot 1..40 holds it; slot 0: all slots were held and
    // the connection was closed at once.
    virtual void peer_connected(std::int32_t request_id, const QString& peer, int slot) = 0;
    // One whole frame arrived on a slot and was answered.
    virtual void frame_answered(int slot, const frame_report& frame) = 0;
    // The connection of a slot is gone; the slot is free already.
    virtual void peer_closed(int slot, const QString& peer, close_reason why) = 0;
};

class modbus_server : public QObject {
    Q_OBJECT
public:
    static constexpr int max_conn = 40;
    // A peer with this much of its replies still waiting is closed.
    static constexpr std::int64_t reply_backlog_max = 64 * 1024;
    static constexpr int stall_timeout_ms = 2000;
    // With every slot taken, a peer silent for longer than this gives its
    // slot up to a new one (a unit writes every 500 ms).
    static constexpr std::int64_t idle_takeover_ms = 10000;
    // Milliseconds on a clock that never goes back.
    using clock = std::function<std::int64_t()>;

    explicit modbus_server(register_store& store, socket_events* events = nullptr, QObject* parent = nullptr);
    ~modbus_server() override;

    // Listens on every address; port 0 takes a free one. False when the port
    // is taken or needs a privilege (error_text() says why).
    bool listen(std::uint16_t port);
    bool is_listening() const;
    std::uint16_t port() const;
    QString error_text() const;
    // Listening failed for want of a privilege (ports below 1024).
    bool access_denied() const;

    // Open connections; always the number of slots held.
    int conn_count() const { return open_; }
    bool in_use(int slot) const;
    QString peer_address(int slot) const;
    QTcpSocket* socket(int slot) const;

    void close_slot(int slot, close_reason why = close_reason::kill);
    // Closes every open slot, from 40 down to 1.
    void close_all();

    void set_stall_timeout_ms(int ms) { stall_ms_ = ms; }
    void set_events(socket_events* events) { events_ = events; }
    // Tests set their own clock to pass time without waiting.
    void set_clock(clock now) { now_ = std::move(now); }

private:
    struct connection;
    class listener;

    void accept(qintptr descriptor);
    void serve(int slot);
    void stalled(int slot);
    void drop(int slot, close_reason why, bool abort);
    // Frees the slot of the peer silent longest if it was silent long enough; 0 when none.
    int take_idle_slot();

    register_store& store_;
    socket_events* events_;
    listener* listener_;
    std::array<std::unique_ptr<connection>, max_conn + 1> slots_;  // slot 0 is the listener's
    int open_ = 0;
    int stall_ms_ = stall_timeout_ms;
    bool access_denied_ = false;
    std::vector<std::uint8_t> reply_;
    clock now_;
};

// A peer's address as the list shows it (IPv4-mapped addresses as plain IPv4).
QString peer_text(const QHostAddress& address);

}  // namespace lumetrix
