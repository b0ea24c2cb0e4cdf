/*
 * Builds the Modbus TCP server window, starts a modbus_server on listen_port in Form_Load and
 * turns the server's three callbacks (connection, answered frame, close) into lines of a list_log
 * shown in List1. The handlers add lines and call count_lines, which raises line_count and sets
 * count_changed_. The count box is rewritten only when the log emits flushed, or directly whenever
 * the list is emptied. check_list_bound ends each event handler and empties the log once
 * line_count passes list_bound. The two base buttons parse their text boxes into reg_base and
 * reg_base_RU before showing a live window, so that window reads the new base.
 */
#include "modbus/forms/frmVarnox_TCP.h"

#include "app/app_state.h"
#include "modbus/block_base.h"
#include "modbus/frame_texts.h"
#include "modbus/forms/frmRuTCPdata.h"
#include "modbus/forms/frmVaTCPdata.h"
#include "modbus/list_log.h"
#include "modbus/modbus_state.h"
#include "platform/colour.h"
#include "platform/controls.h"
#include "platform/number_text.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QNetworkInterface>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>

using namespace lumetrix;

namespace {

constexpr std::uint32_t dark_red = 0x000080;
constexpr std::uint32_t silver = 0xC0C0C0;
constexpr std::uint32_t grey = 0x808080;
constexpr std::uint32_t light_grey = 0xE0E0E0;

const look red_text{.fore = dark_red};
const look number_box{.align = Qt::AlignRight};

// One of the two base frames: caption, label, base box and the button that opens the live window.
void add_base_frame(QWidget* parent, const QString& caption, std::uint32_t colour, int left, const QString& label_text,
                    const QString& button_text, QGroupBox*& frame, QLabel*& label, QLineEdit*& box,
                    QPushButton*& button)
{
    // Positions are in twips and the label, box and button are placed inside the frame, so only
    // left differs between the two frames.
    frame = add_frame(parent, caption, {left, 1380, 4920, 1395}, {.back = colour});
    label = add_label(frame, label_text, {120, 300, 4680, 285}, red_text);
    box = add_text_box(frame, QStringLiteral("0"), {120, 750, 1455, 375}, number_box);
    button = add_button(frame, button_text, {1800, 690, 1815, 495});
}

// The first IPv4 address that is not the loopback one, as the peers see us.
QString local_address()
{
    // The first match in the order allAddresses lists them wins; with no such address the loopback
    // text is returned.
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    return QStringLiteral("127.0.0.1");
}

// Two units wired to a server: the picture at the lower left.
QPixmap server_picture(int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor red = to_qcolor(dark_red);
    p.setPen(QPen(red, 2));
    // Boxes are a quarter of the width and a third of the height; for a 400 by 200 picture they
    // are 100 by 66, the server at x 150, y 4 and the units at y 130, x 4 and x 296.
    const int box_w = width / 4, box_h = height / 3;
    const QRect server(width / 2 - box_w / 2, 4, box_w, box_h);
    const QRect unit1(4, height - box_h - 4, box_w, box_h);
    const QRect unit2(width - box_w - 4, height - box_h - 4, box_w, box_h);
    // Lines are drawn from centre to centre before the boxes, so the filled boxes cover the line
    // ends.
    p.drawLine(server.center(), unit1.center());
    p.drawLine(server.center(), unit2.center());
    p.setBrush(to_qcolor(silver));
    p.drawRect(unit1);
    p.drawRect(unit2);
    p.setBrush(red);
    p.drawRect(server);
    return picture;
}

// A close by the peer or by the kill command gets no note, so its line ends with the peer address.
QString close_note(close_reason why)
{
    switch (why) {
    case close_reason::stalled: return QStringLiteral(" (frame unfinished after 2 s)");
    case close_reason::bad_length: return QStringLiteral(" (bad length field)");
    case close_reason::replies_unread: return QStringLiteral(" (replies not read)");
    case close_reason::idle: return QStringLiteral(" (silent for more than 10 s, slot given to a new peer)");
    case close_reason::peer:
    case close_reason::kill: break;
    }
    return {};
}

}  // namespace

frmVarnox_TCP::frmVarnox_TCP() : log_(new list_log(this))
{
    set_client_size_twips(10440, 8760);
    QWidget* c = client();
    set_back_color(c, 0xFFFFFF);

    Label1 = add_label(c, QStringLiteral("Server Name:"), {240, 240, 2535, 285}, red_text);
    lblHostID = add_label(c, QString(), {2880, 240, 4455, 285});
    Label2 = add_label(c, QStringLiteral("Server IP address:"), {240, 600, 2535, 285}, red_text);
    lblAddress = add_label(c, QString(), {2880, 600, 4455, 285});
    Label3 = add_label(c, QStringLiteral("Number of connections:"), {240, 960, 2535, 285}, red_text);
    lblConnections = add_label(c, QStringLiteral("0"), {2880, 960, 4455, 285});

    Cmd_clear = add_button(c, QStringLiteral("Kill all connections"), {7680, 240, 2520, 495});

    add_base_frame(c, QStringLiteral("Frame1"), silver, 240, QStringLiteral("Register base address 0-62300, default 0"),
                   QStringLiteral("Varnox data"), Frame1, Label4, Txtbase, CmdVarnox);
    add_base_frame(c, QStringLiteral("Frame2"), grey, 5280,
                   QStringLiteral("Register base address 0-62300, default 1000"), QStringLiteral("Rudlex data"), Frame2,
                   Label5, TxtbaseRud, CmdRudlex);

    List1 = new QListView(c);
    List1->setModel(log_);
    // One height for every line: appending a batch never measures the old lines.
    List1->setUniformItemSizes(true);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    set_back_color(List1, light_grey);
    place_twips(List1, 240, 2940, 9960, 4980);

    Image1 = add_picture(c, server_picture(twips(1200), twips(600)), {240, 8040, 1200, 600});

    CmdClear = add_button(c, QStringLiteral("Clear Data"), {1680, 8100, 1815, 495});
    Lbl_listcnt = add_label(c, QStringLiteral("number of lines:"), {6240, 8145, 2040, 285},
                            {.align = Qt::AlignRight | Qt::AlignTop});
    Txt_listcnt = add_text_box(c, QStringLiteral("0"), {8400, 8100, 1800, 375}, number_box);

    on_click(CmdVarnox, this, &frmVarnox_TCP::CmdVarnox_Click);
    on_click(CmdRudlex, this, &frmVarnox_TCP::CmdRudlex_Click);
    on_click(CmdClear, this, &frmVarnox_TCP::CmdClear_Click);
    on_click(Cmd_clear, this, &frmVarnox_TCP::Cmd_clear_Click);

    // The line count is shown with each batch, not per line.
    connect(log_, &list_log::flushed, this, [this] {
        // Only a counted line since the last showing rewrites the box, so a flush of uncounted
        // lines leaves the box as it was.
        if (count_changed_)
            Txt_listcnt->setText(number_text(line_count));
        count_changed_ = false;
    });
    // Follow the newest lines while the list is scrolled to its end.
    connect(log_, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        QScrollBar* bar = List1->verticalScrollBar();
        // Checked before the rows arrive, since afterwards the maximum has grown and the test
        // would fail even at the end.
        follow_end_ = bar->value() == bar->maximum();
    });
    connect(log_, &QAbstractItemModel::rowsInserted, this, [this] {
        if (follow_end_)
            List1->scrollToBottom();
    });
}

frmVarnox_TCP::~frmVarnox_TCP()
{
    // Drops the server first in the destructor, while the widgets and log still exist, since the
    // server holds this window as its event sink.
    server_.reset();
}

std::int16_t frmVarnox_TCP::conn_count() const
{
    // With no server, before load or after unload, the count is 0.
    return static_cast<std::int16_t>(server_ ? server_->conn_count() : 0);
}

bool frmVarnox_TCP::in_use(int slot) const
{
    return server_ && server_->in_use(slot);
}

void frmVarnox_TCP::Form_Load()
{
    setWindowTitle(QStringLiteral("Modbus TCP Server Harvel"));
    Txtbase->setText(number_text(reg_base));
    TxtbaseRud->setText(number_text(reg_base_RU));

    lblHostID->setText(QHostInfo::localHostName());
    lblAddress->setText(local_address());

    // The window is handed over as socket_events, so the server's callbacks reach the private
    // overrides that forward to the Winsock_ handlers. A new server is made on every load.
    server_ = std::make_unique<modbus_server>(modbus_reg, static_cast<socket_events*>(this));
    if (server_->listen(listen_port)) {
        msg = QStringLiteral("Listening to port: ") + QString::number(server_->port());
        add_line(msg);
    } else {
        // The window stays usable: the bases and the live windows work without the server.
        msg = QStringLiteral("Listening to port: ") + QString::number(listen_port) + QStringLiteral(" failed: ")
              + server_->error_text();
        add_line(msg);
        // A port below 1024 without the right privilege gives this case, so the hint names the
        // executable to grant it to.
        if (server_->access_denied())
            add_line(QStringLiteral("Ports below 1024 need root, or: setcap cap_net_bind_service=+ep ")
                     + QCoreApplication::applicationFilePath());
        lblConnections->setText(QStringLiteral("Port ") + QString::number(listen_port)
                                + QStringLiteral(" not available"));
    }
    // add_line does not count, so this flush shows the listening line without touching the count
    // box.
    log_->flush();
}

void frmVarnox_TCP::Form_Unload(int& cancel)
{
    // Port 502 is free again at once, so the window can open anew right away.
    server_.reset();
}

void frmVarnox_TCP::CmdVarnox_Click()
{
    // The base is stored before the window shows, so its first refresh reads the new block.
    reg_base = block_base_from_text(Txtbase->text());
    frmVaTCPdata::instance().show_modeless();
}

void frmVarnox_TCP::CmdRudlex_Click()
{
    reg_base_RU = block_base_from_text(TxtbaseRud->text());
    frmRuTCPdata::instance().show_modeless();
}

void frmVarnox_TCP::CmdClear_Click()
{
    // line_count survives the clear, so the box keeps the running total.
    log_->clear();
    // The batch that would have shown the latest count is gone with the lines.
    if (count_changed_)
        Txt_listcnt->setText(number_text(line_count));
    count_changed_ = false;
}

void frmVarnox_TCP::Cmd_clear_Click()
{
    if (server_)
        server_->close_all();
}

void frmVarnox_TCP::Winsock_ConnectionRequest(std::int32_t requestID, const QString& peer, int slot)
{
    max_conn = modbus_server::max_conn;
    msg = QStringLiteral("Connection request id ") + QString::number(requestID) + QStringLiteral(" from ") + peer;
    add_counted(msg);
    last_reqid = QString::number(requestID);
    // A slot of 0 is reported as the maximum reached; any other slot shows the plain count.
    if (slot == 0)
        lblConnections->setText(QString::number(conn_count()) + QStringLiteral(" maximum reached!"));
    else
        lblConnections->setText(QString::number(conn_count()));
    // Each handler ends with the bound check, so the list can exceed list_bound only within one
    // handler.
    check_list_bound();
}

void frmVarnox_TCP::Winsock_DataArrival(int index, const frame_report& frame)
{
    // The RX and TX lines repeat for every frame of a connection: built once, shared.
    frame_lines& lines = frame_lines_[static_cast<std::size_t>(index)];
    const QString peer = server_ ? server_->peer_address(index) : QString();
    // The texts are rebuilt only when the slot's peer or the latest request id changed since its
    // last frame.
    if (lines.peer != peer || lines.request_id != last_reqid) {
        lines.peer = peer;
        lines.request_id = last_reqid;
        lines.rx = rx_line(peer, last_reqid);
        lines.tx = tx_line(peer, last_reqid);
    }
    // Each add reports how many lines it put in; a dump can span several, and the sum is counted
    // once below.
    int added = log_->add(lines.rx);
    added += log_->add_rx_dump(frame.request);
    // For example a length field of 8 where 6 is expected adds "RX: length field 8, expected 6".
    if (frame.outcome.length_mismatch)
        added += log_->add(QStringLiteral("RX: length field ") + QString::number(frame.outcome.fields.length)
                           + QStringLiteral(", expected ") + QString::number(frame.outcome.expected_length));
    added += log_->add(lines.tx);
    // With an empty reply only the TX header line appears, with no dump under it.
    if (!frame.reply.empty())
        added += log_->add_tx_dump(frame.reply);
    count_lines(added);
    check_list_bound();
}

void frmVarnox_TCP::Winsock_Close(int index, const QString& peer, close_reason why)
{
    msg = QStringLiteral("Connection closed: ") + peer + close_note(why);
    add_counted(msg);
    lblConnections->setText(QString::number(conn_count()));
    check_list_bound();
}

void frmVarnox_TCP::add_line(const QString& line)
{
    log_->add(line);
}

void frmVarnox_TCP::add_counted(const QString& line)
{
    count_lines(log_->add(line));
}

void frmVarnox_TCP::count_lines(int added)
{
    // Narrowed back to 16 bits; the bound check after each handler keeps the total near
    // list_bound.
    line_count = static_cast<std::int16_t>(line_count + added);
    count_changed_ = true;
}

void frmVarnox_TCP::check_list_bound()
{
    // At 25001 lines the list empties and the count restarts at 0; at exactly 25000 it stays.
    if (line_count > list_bound) {
        line_count = 0;
        log_->clear();
        // Nothing is queued any more, yet the count must show.
        Txt_listcnt->setText(number_text(line_count));
        count_changed_ = false;
    }
}
