#include "modbus/modbus_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>

#ifdef __linux__
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace lumetrix {

namespace {

// Field units stay connected for months; a dead peer must free its slot.
void set_keep_alive(QTcpSocket* socket)
{
    socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
#ifdef __linux__
    const int fd = static_cast<int>(socket->socketDescriptor());
    const int idle = 60, interval = 10, probes = 3;
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
#endif
}

// Replies already written still go out; a peer that never reads them does
// not keep the socket alive for long.
void close_gently(QTcpSocket* socket)
{
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(5000, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    socket->disconnectFromHost();
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
}

// Replies go straight to the kernel while nothing of earlier ones waits:
// QTcpSocket::write() arms the socket's write notifier for every reply, which
// costs the glib event loop two extra wake-ups per request. What the kernel
// does not take goes through QTcpSocket, which keeps the order from then on.
// False when the connection is broken.
bool send_reply(QTcpSocket* socket, std::span<const std::uint8_t> reply)
{
    const char* data = reinterpret_cast<const char*>(reply.data());
    auto size = static_cast<qint64>(reply.size());
#ifdef __linux__
    if (socket->bytesToWrite() == 0) {
        const int fd = static_cast<int>(socket->socketDescriptor());
        ssize_t sent;
        do
            sent = ::send(fd, data, static_cast<std::size_t>(size), MSG_NOSIGNAL | MSG_DONTWAIT);
        while (sent < 0 && errno == EINTR);
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        if (sent > 0) {
            data += sent;
            size -= sent;
        }
    }
#endif
    if (size > 0)
        return socket->write(data, size) == size;
    return true;
}

// Qt's own read buffer stays bounded too when a peer floods us.
constexpr qint64 socket_read_buffer = 64 * 1024;

std::int64_t steady_ms()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Bytes the kernel holds for us that Qt has not announced yet. False at the
// peer's end of stream (recv gives 0), so such a slot may go.
bool bytes_waiting(QTcpSocket* socket)
{
    if (socket->bytesAvailable() > 0)
        return true;
#ifdef __linux__
    char byte;
    const int fd = static_cast<int>(socket->socketDescriptor());
    return ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
#else
    return false;
#endif
}

}  // namespace

QString peer_text(const QHostAddress& address)
{
    bool v4 = false;
    const quint32 plain = address.toIPv4Address(&v4);
    return v4 ? QHostAddress(plain).toString() : address.toString();
}

class modbus_server::listener : public QTcpServer {
public:
    explicit listener(modbus_server* owner) : QTcpServer(owner), owner_(owner) {}

protected:
    void incomingConnection(qintptr descriptor) override { owner_->accept(descriptor); }

private:
    modbus_server* owner_;
};

struct modbus_server::connection {
    QTcpSocket* socket = nullptr;
    QTimer* stall = nullptr;
    QString peer;
    std::int64_t heard = 0;  // when the peer last sent, or connected
    frame_stream stream;
};

modbus_server::modbus_server(register_store& store, socket_events* events, QObject* parent)
    : QObject(parent), store_(store), events_(events), listener_(new listener(this)), now_(steady_ms)
{
    reply_.reserve(512);
}

modbus_server::~modbus_server()
{
    // Nobody hears of the closes any more: the owner is going away.
    events_ = nullptr;
    for (int slot = max_conn; slot >= 1; --slot)
        if (slots_[slot])
            drop(slot, close_reason::kill, true);
}

bool modbus_server::listen(std::uint16_t port)
{
    access_denied_ = false;
    listener_->setListenBacklogSize(128);
    if (listener_->listen(QHostAddress::Any, port))
        return true;
    access_denied_ = listener_->serverError() == QAbstractSocket::SocketAccessError;
    return false;
}

bool modbus_server::is_listening() const
{
    return listener_->isListening();
}
std::uint16_t modbus_server::port() const
{
    return listener_->serverPort();
}
QString modbus_server::error_text() const
{
    return listener_->errorString();
}
bool modbus_server::access_denied() const
{
    return access_denied_;
}

bool modbus_server::in_use(int slot) const
{
    return slot >= 1 && slot <= max_conn && slots_[slot] != nullptr;
}

QString modbus_server::peer_address(int slot) const
{
    return in_use(slot) ? slots_[slot]->peer : QString();
}

QTcpSocket* modbus_server::socket(int slot) const
{
    return in_use(slot) ? slots_[slot]->socket : nullptr;
}

void modbus_server::accept(qintptr descriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    const QString peer = peer_text(socket->peerAddress());
    const auto request_id = static_cast<std::int32_t>(descriptor);

    int slot = 0;
    for (int n = 1; n <= max_conn; ++n)
        if (!slots_[n]) {
            slot = n;
            break;
        }
    if (slot == 0)
        slot = take_idle_slot();
    if (slot == 0) {
        // Taken and closed at once, so the peer learns of it instead of waiting.
        close_gently(socket);
        if (events_)
            events_->peer_connected(request_id, peer, 0);
        return;
    }

    set_keep_alive(socket);
    socket->setReadBufferSize(socket_read_buffer);
    auto c = std::make_unique<connection>();
    c->socket = socket;
    c->peer = peer;
    c->heard = now_();
    c->stall = new QTimer(socket);
    c->stall->setSingleShot(true);
    slots_[slot] = std::move(c);
    ++open_;

    connect(socket, &QTcpSocket::readyRead, this, [this, slot, socket] {
        if (slots_[slot] && slots_[slot]->socket == socket)
            serve(slot);
    });
    connect(socket, &QTcpSocket::disconnected, this, [this, slot, socket] {
        if (slots_[slot] && slots_[slot]->socket == socket)
            drop(slot, close_reason::peer, false);
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, slot, socket](QAbstractSocket::SocketError) {
        if (slots_[slot] && slots_[slot]->socket == socket && socket->state() != QAbstractSocket::ConnectedState)
            drop(slot, close_reason::peer, false);
    });
    connect(slots_[slot]->stall, &QTimer::timeout, this, [this, slot, socket] {
        if (slots_[slot] && slots_[slot]->socket == socket)
            stalled(slot);
    });

    if (events_)
        events_->peer_connected(request_id, peer, slot);
    // Bytes may have come with the connection already.
    if (slots_[slot] && slots_[slot]->socket == socket && socket->bytesAvailable() > 0)
        serve(slot);
}

void modbus_server::serve(int slot)
{
    connection* c = slots_[slot].get();
    QTcpSocket* socket = c->socket;
    c->heard = now_();
    bool frame_done = false;
    std::uint8_t chunk[frame_stream::capacity];

    for (;;) {
        const qint64 want =
            std::min<qint64>(socket->bytesAvailable(), static_cast<qint64>(std::min(c->stream.room(), sizeof chunk)));
        if (want <= 0)
            break;
        const qint64 got = socket->read(reinterpret_cast<char*>(chunk), want);
        if (got <= 0)
            break;
        c->stream.append(std::span<const std::uint8_t>(chunk, static_cast<std::size_t>(got)));

        for (;;) {
            const frame_stream::item item = c->stream.next();
            if (item.kind == frame_stream::item_kind::none)
                break;
            frame_done = true;
            if (item.kind == frame_stream::item_kind::bad_length) {
                drop(slot, close_reason::bad_length, false);
                return;
            }
            reply_.clear();
            frame_report report;
            report.outcome = answer_frame(item.bytes, store_, reply_);
            report.request = item.bytes;
            if (!reply_.empty()) {
                if (!send_reply(socket, reply_)) {
                    drop(slot, close_reason::peer, true);
                    return;
                }
                report.reply = reply_;
            }
            if (events_)
                events_->frame_answered(slot, report);
            if (socket->bytesToWrite() > reply_backlog_max) {
                socket->flush();
                if (slots_[slot].get() != c)
                    return;
                if (socket->bytesToWrite() > reply_backlog_max) {
                    drop(slot, close_reason::replies_unread, true);
                    return;
                }
            }
        }
    }
    // A failed write aborts the socket at once, and its disconnected signal
    // frees the slot before flush() returns.
    if (socket->bytesToWrite() > 0) {
        socket->flush();
        if (slots_[slot].get() != c)
            return;
    }

    // The clock runs from the first byte of the frame that is still unfinished.
    if (!c->stream.holds_partial())
        c->stall->stop();
    else if (frame_done || !c->stall->isActive())
        c->stall->start(stall_ms_);
}

int modbus_server::take_idle_slot()
{
    const std::int64_t now = now_();
    for (;;) {
        int silent = 0;
        for (int n = 1; n <= max_conn; ++n)
            if (slots_[n] && (silent == 0 || slots_[n]->heard < slots_[silent]->heard))
                silent = n;
        if (silent == 0 || now - slots_[silent]->heard <= idle_takeover_ms)
            return 0;
        // Its bytes are on their way to us: it is not silent.
        if (bytes_waiting(slots_[silent]->socket)) {
            slots_[silent]->heard = now;
            continue;
        }
        drop(silent, close_reason::idle, false);
        return silent;
    }
}

void modbus_server::stalled(int slot)
{
    drop(slot, close_reason::stalled, false);
}

void modbus_server::close_slot(int slot, close_reason why)
{
    if (in_use(slot))
        drop(slot, why, why == close_reason::replies_unread);
}

void modbus_server::close_all()
{
    for (int slot = max_conn; slot >= 1; --slot)
        close_slot(slot, close_reason::kill);
}

void modbus_server::drop(int slot, close_reason why, bool abort)
{
    std::unique_ptr<connection> c = std::move(slots_[slot]);
    if (!c)
        return;
    --open_;
    QTcpSocket* socket = c->socket;
    socket->disconnect(this);
    c->stall->stop();
    if (abort || socket->state() != QAbstractSocket::ConnectedState) {
        socket->abort();
        socket->deleteLater();
    } else {
        close_gently(socket);
    }
    if (events_)
        events_->peer_closed(slot, c->peer, why);
}

}  // namespace lumetrix
