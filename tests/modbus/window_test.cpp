// The server window: its controls, handlers and list, driven through real
// sockets on this thread.
#include "app/app_state.h"
#include "modbus/forms/frmRuTCPdata.h"
#include "modbus/forms/frmVaTCPdata.h"
#include "modbus/forms/frmVarnox_TCP.h"
#include "modbus/list_log.h"
#include "modbus/modbus_state.h"
#include "modbus/frames.h"
#include "support/program_state.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <memory>

using namespace lumetrix;
using namespace lumetrix::test;

namespace {

// Each test gets a fresh program state, a temporary folder as the current directory, and a shown
// server window listening on a port the system picks. Sockets made by connect_client stay open in
// clients until TearDown.
class ServerWindow : public fresh_state {
protected:
    void SetUp() override
    {
        // The live windows read and write the settings file of the current folder.
        previous_dir = QDir::currentPath();
        // The folder must change before fresh_state::SetUp and before the window is created, so
        // everything that reads or writes the settings file sees the empty temporary folder. A
        // failed ASSERT here stops the test before its body runs.
        ASSERT_TRUE(QDir::setCurrent(settings_dir.path()));
        fresh_state::SetUp();
        // Port 0 lets the listening socket take any free port; the real number is read back into
        // port below, so clients know where to connect.
        frmVarnox_TCP::listen_port = 0;
        w = &frmVarnox_TCP::instance();
        w->show_modeless();
        ASSERT_NE(w->server(), nullptr);
        ASSERT_TRUE(w->server()->is_listening());
        port = w->server()->port();
    }
    void TearDown() override
    {
        // Client sockets are destroyed before the windows unload; then the two data windows that
        // the base buttons may have opened are unloaded too.
        clients.clear();
        frmVarnox_TCP::unload_if_loaded();
        frmVaTCPdata::unload_if_loaded();
        frmRuTCPdata::unload_if_loaded();
        // Let the unloaded windows go.
        wait_until([] { return false; }, 20);
        // The folder is restored before fresh_state::TearDown, undoing SetUp in reverse order.
        QDir::setCurrent(previous_dir);
        fresh_state::TearDown();
    }
    QTemporaryDir settings_dir;
    QString previous_dir;

    // Waits until the window's connection count rises above its value before the call. The check
    // is EXPECT, not ASSERT, so on a timeout the socket is still stored and returned.
    QTcpSocket* connect_client()
    {
        const int before = w->conn_count();
        auto client = std::make_unique<QTcpSocket>();
        client->connectToHost(QHostAddress::LocalHost, port);
        EXPECT_TRUE(wait_until([&] { return w->conn_count() > before; }));
        clients.push_back(std::move(client));
        return clients.back().get();
    }

    // Gathers everything the client receives until at least reply_size bytes have come. On a
    // timeout it returns the partial bytes, so callers compare the result instead of trusting the
    // wait.
    QByteArray exchange(QTcpSocket* client, const bytes& request, qsizetype reply_size)
    {
        client->write(to_qbytes(request));
        QByteArray got;
        wait_until([&] {
            got += client->readAll();
            return got.size() >= reply_size;
        });
        return got;
    }

    // Flushing first moves lines still queued for the next batch into the model, so the result is
    // the whole list and not just what was already shown.
    QStringList shown_lines()
    {
        w->list().flush();
        QStringList lines;
        QAbstractItemModel* model = w->List1->model();
        for (int row = 0; row < model->rowCount(); ++row)
            lines.append(model->index(row, 0).data().toString());
        return lines;
    }

    frmVarnox_TCP* w = nullptr;
    std::uint16_t port = 0;
    std::vector<std::unique_ptr<QTcpSocket>> clients;
};

}  // namespace

TEST_F(ServerWindow, LoadShowsBasesHostAndListening)
{
    EXPECT_EQ(w->windowTitle(), "Modbus TCP Server Harvel");
    EXPECT_EQ(w->Txtbase->text(), " 0");
    EXPECT_EQ(w->TxtbaseRud->text(), " 1000");
    EXPECT_FALSE(w->lblHostID->text().isEmpty());
    EXPECT_FALSE(w->lblAddress->text().isEmpty());
    EXPECT_EQ(w->lblConnections->text(), "0");
    // The listening line is shown but not counted: line_count stays 0, and the box reads "0"
    // without the leading blank that later counts carry.
    EXPECT_EQ(shown_lines(), QStringList{QStringLiteral("Listening to port: %1").arg(port)});
    EXPECT_EQ(w->line_count, 0);
    EXPECT_EQ(w->Txt_listcnt->text(), "0");

    // Each pair holds a control and its expected caption. The chain below reads a label's text, a
    // button's text or a frame's title; a control of any other type leaves text empty, so its
    // check fails.
    const std::pair<QWidget*, QString> captions[] = {
        {w->Label1, "Server Name:"},
        {w->Label2, "Server IP address:"},
        {w->Label3, "Number of connections:"},
        {w->Cmd_clear, "Kill all connections"},
        {w->Frame1, "Frame1"},
        {w->Frame2, "Frame2"},
        {w->Label4, "Register base address 0-62300, default 0"},
        {w->Label5, "Register base address 0-62300, default 1000"},
        {w->CmdVarnox, "Varnox data"},
        {w->CmdRudlex, "Rudlex data"},
        {w->CmdClear, "Clear Data"},
        {w->Lbl_listcnt, "number of lines:"},
    };
    for (const auto& [control, caption] : captions) {
        QString text;
        if (auto* label = qobject_cast<QLabel*>(control))
            text = label->text();
        else if (auto* button = qobject_cast<QPushButton*>(control))
            text = button->text();
        else if (auto* frame = qobject_cast<QGroupBox*>(control))
            text = frame->title();
        EXPECT_EQ(text, caption);
    }
    // Only the horizontal bits are compared, so a vertical alignment flag on the box doesn't
    // matter.
    EXPECT_EQ(w->Txtbase->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(ServerWindow, BaseButtonsSetTheBasesAndOpenTheLiveWindows)
{
    // Each row pairs typed text with the base it must give. Below 0 becomes 0, above 62300 becomes
    // 62300, and text that is no number gives 0. Halves go to the even neighbour, so 1000.5 gives
    // 1000 and 1001.5 gives 1002.
    const std::pair<const char*, std::int32_t> rows[] = {
        {"-5", 0}, {"70000", 62300}, {"no number", 0}, {"1000.5", 1000}, {"1001.5", 1002}, {"2200", 2200},
    };
    for (const auto& [text, base] : rows) {
        w->Txtbase->setText(text);
        w->CmdVarnox->click();
        EXPECT_EQ(reg_base, base) << text;
        EXPECT_EQ(w->Txtbase->text(), text);  // not rewritten
        w->TxtbaseRud->setText(text);
        w->CmdRudlex->click();
        EXPECT_EQ(reg_base_RU, base) << text;
    }
    // Besides setting the bases, the buttons open both live data windows, checked here by their
    // titles.
    ASSERT_TRUE(frmVaTCPdata::is_loaded());
    ASSERT_TRUE(frmRuTCPdata::is_loaded());
    EXPECT_TRUE(frmVaTCPdata::instance().isVisible());
    EXPECT_EQ(frmVaTCPdata::instance().windowTitle(), "Varnox Modbus TCP data");
    EXPECT_EQ(frmRuTCPdata::instance().windowTitle(), "Rudlex Modbus TCP data");
}

// The worked example: identifiers echoed, the list as the engineers read it.
TEST_F(ServerWindow, FrameIsLoggedAndAnswered)
{
    // The request below reads 2 registers from address 0x0064, which is 100, so these two values
    // are what it returns.
    modbus_reg.set(100, 0x1234);
    modbus_reg.set(101, 5);
    QTcpSocket* client = connect_client();
    // last_reqid is the id the window gave this connection; the log lines below embed it.
    const QString id = w->last_reqid;
    ASSERT_FALSE(id.isEmpty());
    // The 13 bytes are the 7-byte header plus function code, byte count and two 2-byte registers.
    // The reply echoes transaction 0001, sets its length field to 7 (unit, function, count and 4
    // data bytes) and carries 0x1234, then 5.
    const QByteArray reply = exchange(client, from_hex("0001 0000 0006 01 03 0064 0002"), 13);
    EXPECT_EQ(to_hex(bytes(reply.begin(), reply.end())), "00 01 00 00 00 07 01 03 04 12 34 00 05");
    const QStringList expected = {
        QStringLiteral("Listening to port: %1").arg(port),
        "Connection request id " + id + " from 127.0.0.1",
        "RX: 127.0.0.1 (" + id + ")",
        "RX: 000100000006010300640002",
        "TX: 127.0.0.1 (" + id + ")",
        "TX: 00010000000701030412340005",
    };
    EXPECT_EQ(shown_lines(), expected);
    // Five counted lines: the connection line and the RX and TX pairs. The listening line at the
    // top is not counted.
    EXPECT_EQ(w->line_count, 5);
    EXPECT_EQ(w->Txt_listcnt->text(), " 5");
    EXPECT_EQ(w->lblConnections->text(), "1");
}

TEST_F(ServerWindow, OtherFunctionsGetAnExceptionAndLongDumpsWrap)
{
    QTcpSocket* client = connect_client();
    const QString id = w->last_reqid;
    // 36 bytes: the dump's second line holds only ">".
    const bytes request = other_request(0x0102, 4, 30);
    // A dump line holds "RX: " and at most 36 bytes as 72 hex digits. A 36-byte frame fills one
    // line exactly and leaves a continuation line of just ">".
    ASSERT_EQ(request.size(), 36u);
    const QByteArray reply = exchange(client, request, 9);
    // The reply echoes transaction 0102, then gives function 0x84 (the requested function 4 with
    // its high bit set) and exception code 01. The 9 bytes are the header plus those two bytes.
    EXPECT_EQ(to_hex(bytes(reply.begin(), reply.end())), "01 02 00 00 00 03 01 84 01");
    // mid(2) skips the listening and connection lines.
    const QStringList lines = shown_lines().mid(2);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "RX: 127.0.0.1 (" + id + ")");
    EXPECT_EQ(lines[1].size(), 4 + 72);
    EXPECT_EQ(lines[2], ">");
    EXPECT_EQ(lines[3], "TX: 127.0.0.1 (" + id + ")");
    EXPECT_EQ(lines[4], "TX: 010200000003018401");

    // 37 bytes (a write of 12 registers): ">" and one byte pair.
    exchange(client, write_request(3, 1, 0, std::vector<std::uint16_t>(12, 0xABCD)), 12);
    // mid(7) skips those two lines and the five of the first frame. The write request is 7 header
    // bytes, function, address, count, byte count and 24 data bytes, 37 in all, so its one byte
    // past 36 lands on the ">" line. Its 12-byte reply is header, function, address and count.
    const QStringList more = shown_lines().mid(7);
    ASSERT_EQ(more.size(), 5);
    EXPECT_EQ(more[2], ">CD");
}

TEST_F(ServerWindow, LengthMismatchIsLoggedAndCounted)
{
    QTcpSocket* client = connect_client();
    // The length field says 9, but only 6 bytes follow it: unit, function, address and count.
    exchange(client, from_hex("0001 0000 0009 01 03 0000 0001"), 11);
    EXPECT_TRUE(shown_lines().contains("RX: length field 9, expected 6"));
    // Six counted lines, one more than a normal connection and frame, so the mismatch line counts
    // like any other.
    EXPECT_EQ(w->line_count, 6);
}

// "Clear Data" empties the list; the count goes on from where it was.
TEST_F(ServerWindow, ClearDataKeepsTheCount)
{
    QTcpSocket* client = connect_client();
    exchange(client, read_request(1, 1, 0, 1), 11);
    // Called for its flush, so the five lines are in the list before Clear Data empties it.
    shown_lines();
    EXPECT_EQ(w->Txt_listcnt->text(), " 5");
    w->CmdClear->click();
    EXPECT_TRUE(shown_lines().isEmpty());
    EXPECT_EQ(w->Txt_listcnt->text(), " 5");
    // The second frame adds four lines, with no connection line this time, and the count runs on
    // from 5 to 9 although the list held nothing.
    exchange(client, read_request(2, 1, 0, 1), 11);
    EXPECT_EQ(shown_lines().size(), 4);
    EXPECT_EQ(w->Txt_listcnt->text(), " 9");
}

// "Clear Data" right after a frame, before its lines were shown: the box
// still shows the count that frame reached, not an older one.
TEST_F(ServerWindow, ClearDataBeforeTheBatchShowsTheCurrentCount)
{
    QTcpSocket* client = connect_client();
    exchange(client, read_request(1, 1, 0, 1), 11);
    ASSERT_GT(w->list().queued_count(), 0);
    w->CmdClear->click();
    // The never-true condition lets three batch periods pass, so any pending batch has had its
    // turn before the checks.
    wait_until([] { return false; }, 3 * list_log::batch_ms);
    EXPECT_EQ(w->line_count, 5);
    EXPECT_EQ(w->Txt_listcnt->text(), " 5");
    EXPECT_TRUE(shown_lines().isEmpty());
}

// Lines are shown in batches; the list never lays out line by line.
TEST_F(ServerWindow, LinesShowInBatches)
{
    // The number shown before connecting, to compare against after the frame.
    const int shown = w->list().shown_count();
    QTcpSocket* client = connect_client();
    exchange(client, read_request(1, 1, 0, 1), 11);
    // Right after the reply nothing new is shown yet; the five lines wait in the queue until the
    // batch timer shows them together, within 2000 ms here.
    EXPECT_EQ(w->list().shown_count(), shown);
    EXPECT_GT(w->list().queued_count(), 0);
    EXPECT_TRUE(wait_until([&] { return w->list().queued_count() == 0; }, 2000));
    EXPECT_EQ(w->List1->model()->rowCount(), shown + 5);
}

// Frame, connection and close lines all count: the list cannot grow without bound.
TEST_F(ServerWindow, ListEmptiesItselfAbove25000Lines)
{
    QTcpSocket* client = connect_client();
    // 24998 plus the frame's lines passes 25000, so the list empties and the count restarts at 0.
    // The frame's own lines go with it.
    w->line_count = 24998;
    exchange(client, read_request(1, 1, 0, 1), 11);
    EXPECT_EQ(w->line_count, 0);
    EXPECT_TRUE(shown_lines().isEmpty());
    EXPECT_EQ(w->Txt_listcnt->text(), " 0");

    // At exactly 25000, the single line of a new connection is enough to empty the list.
    w->line_count = 25000;
    connect_client();
    EXPECT_EQ(w->line_count, 0);
    EXPECT_TRUE(shown_lines().isEmpty());

    // The close line of a leaving peer counts too; conn_count drops to 1 because the second client
    // stays connected.
    w->line_count = 25000;
    client->disconnectFromHost();
    ASSERT_TRUE(wait_until([&] { return w->conn_count() == 1; }));
    EXPECT_EQ(w->line_count, 0);
}

TEST_F(ServerWindow, SlotsCountAndKillAll)
{
    QTcpSocket* a = connect_client();
    QTcpSocket* b = connect_client();
    QTcpSocket* c = connect_client();
    EXPECT_EQ(w->lblConnections->text(), "3");
    // b leaves slot 2 free, so b was the one holding it.
    b->disconnectFromHost();
    ASSERT_TRUE(wait_until([&] { return w->conn_count() == 2; }));
    EXPECT_EQ(w->lblConnections->text(), "2");
    EXPECT_TRUE(shown_lines().contains("Connection closed: 127.0.0.1"));
    EXPECT_FALSE(w->in_use(2));

    // The newcomer reuses the freed slot 2, although higher slots are also free.
    connect_client();
    EXPECT_TRUE(w->in_use(2));
    EXPECT_EQ(w->lblConnections->text(), "3");

    // Kill all connections closes every connection at once: count 0, all 40 slots free, and the
    // clients a and c see the close.
    w->Cmd_clear->click();
    EXPECT_EQ(w->conn_count(), 0);
    EXPECT_EQ(w->lblConnections->text(), "0");
    for (int slot = 1; slot <= 40; ++slot)
        EXPECT_FALSE(w->in_use(slot));
    for (QTcpSocket* s : {a, c})
        EXPECT_TRUE(wait_until([&] { return s->state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(ServerWindow, FortyFirstConnectionIsClosedAtOnce)
{
    for (int k = 0; k < 40; ++k)
        connect_client();
    EXPECT_EQ(w->lblConnections->text(), "40");
    const int lines_before = w->line_count;

    auto extra = std::make_unique<QTcpSocket>();
    extra->connectToHost(QHostAddress::LocalHost, port);
    // The refused peer still gets its one counted "Connection request id" line but no slot. The
    // label shows the limit, the count stays 40, and the server closes the socket.
    ASSERT_TRUE(wait_until([&] { return w->line_count == lines_before + 1; }));
    EXPECT_EQ(w->lblConnections->text(), "40 maximum reached!");
    EXPECT_EQ(w->conn_count(), 40);
    EXPECT_TRUE(shown_lines().last().startsWith("Connection request id "));
    EXPECT_TRUE(wait_until([&] { return extra->state() == QAbstractSocket::UnconnectedState; }));
}

// A peer silent for more than 10 s gives its slot to a newcomer, and the list says so.
TEST_F(ServerWindow, SilentPeerGivesItsSlotWithALineNamingIt)
{
    // The injected clock replaces real time for the silence check; all 40 peers connect at time 0
    // and then send nothing.
    std::int64_t now_ms = 0;
    w->server()->set_clock([&] { return now_ms; });
    for (int k = 0; k < 40; ++k)
        connect_client();
    // 10001 ms is just over the 10 s limit, so every peer now counts as silent.
    now_ms = 10001;
    const qsizetype before = shown_lines().size();

    auto extra = std::make_unique<QTcpSocket>();
    extra->connectToHost(QHostAddress::LocalHost, port);
    // Two new lines are expected: the close line naming the reason, then the newcomer's request
    // line.
    ASSERT_TRUE(wait_until([&] { return shown_lines().size() == before + 2; }));
    const QStringList lines = shown_lines();
    EXPECT_TRUE(lines.last().startsWith("Connection request id "));
    EXPECT_EQ(lines[lines.size() - 2],
              "Connection closed: 127.0.0.1 (silent for more than 10 s, slot given to a new peer)");
    EXPECT_EQ(w->lblConnections->text(), "40");
    EXPECT_EQ(w->conn_count(), 40);
    // clients[0], the first to connect, is the one closed, and the newcomer's frame is answered in
    // its place.
    EXPECT_TRUE(wait_until([&] { return clients[0]->state() == QAbstractSocket::UnconnectedState; }));
    const QByteArray reply = exchange(extra.get(), read_request(5, 1, 0, 1), 11);
    EXPECT_EQ(reply.size(), 11);
    // The clock goes back to a lambda without captures, so the server holds no reference to now_ms
    // once it leaves scope.
    w->server()->set_clock([] { return std::int64_t(0); });
}

TEST_F(ServerWindow, ReopenedWindowStartsWithNoSlotsAndKeepsTheStore)
{
    QTcpSocket* client = connect_client();
    exchange(client, write_request(1, 1, 500, {4321}), 12);
    w->line_count = 77;
    // Unloading closes the client but leaves the shared register store, so register 500 still
    // holds 4321.
    w->unload();
    EXPECT_TRUE(wait_until([&] { return client->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(modbus_reg[500], 4321);

    // After the unload, instance() gives a window with a new listening port, no slots and a line
    // count of 0, although 77 was set before.
    w = &frmVarnox_TCP::instance();
    ASSERT_TRUE(w->server()->is_listening());
    port = w->server()->port();
    EXPECT_EQ(w->conn_count(), 0);
    EXPECT_EQ(w->line_count, 0);
    QTcpSocket* again = connect_client();
    EXPECT_EQ(w->lblConnections->text(), "1");
    EXPECT_TRUE(w->in_use(1));
    const QByteArray reply = exchange(again, read_request(2, 1, 500, 1), 11);
    // The new connection gets slot 1 again, and register 500 reads back as 0x10E1, which is 4321.
    EXPECT_EQ(to_hex(bytes(reply.begin(), reply.end())), "00 02 00 00 00 05 01 03 02 10 E1");
}

TEST(ServerWindowListen, TakenPortIsReportedAndTheWindowStaysUsable)
{
    // holder keeps a system-chosen port busy; the window is given that same port, so its listen
    // fails.
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::Any, 0));
    frmVarnox_TCP::listen_port = holder.serverPort();
    frmVarnox_TCP& w = frmVarnox_TCP::instance();
    // Flush so the first list line, the failure report with the error text after "failed: ", is in
    // the model.
    w.list().flush();
    const QString first = w.List1->model()->index(0, 0).data().toString();
    EXPECT_TRUE(first.startsWith(QStringLiteral("Listening to port: %1 failed: ").arg(holder.serverPort())))
        << first.toStdString();
    EXPECT_EQ(w.lblConnections->text(), QStringLiteral("Port %1 not available").arg(holder.serverPort()));
    // With no listening socket, the base buttons, Kill all connections and Clear Data still run,
    // and no connection appears.
    w.Txtbase->setText("330");
    w.CmdVarnox->click();
    EXPECT_EQ(reg_base, 330);
    w.Cmd_clear->click();
    w.CmdClear->click();
    EXPECT_EQ(w.conn_count(), 0);
    // There is no fixture here, so the test unloads its windows and sets listen_port back to 0
    // itself, leaving later tests a free port.
    frmVarnox_TCP::unload_if_loaded();
    frmVaTCPdata::unload_if_loaded();
    frmVarnox_TCP::listen_port = 0;
}
