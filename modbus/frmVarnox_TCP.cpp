/*
 * Builds and runs the server window. The constructor lays out the host labels, two base-address
 * frames with buttons that open the live windows, a list view over a list_log model and the line
 * counter. Form_Load starts a modbus_server with the window as its socket_events receiver, and
 * Form_Unload and the destructor release it. The Winsock_ callbacks turn connection, data and
 * close events into log lines. line_count grows as lines are added and is shown only when the log
 * emits flushed, and check_list_bound empties the list once the count passes list_bound.
 */
#include "modbus/frmVarnox_TCP.h"

#include "app/app_state.h"
#include "modbus/block_base.h"
#include "modbus/frame_log.h"
#include "modbus/frmRuTCPdata.h"
#include "modbus/frmVaTCPdata.h"
#include "modbus/list_log.h"
#include "modbus/register_store.h"
#include "platform/colour.h"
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

void paint_background(QWidget* widget, std::uint32_t colour)
{
    // The palette's Window colour shows only with auto-fill on.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, to_qcolor(colour));
    widget->setPalette(palette);
}

QLabel* make_label(QWidget* parent, const QString& text, bool red)
{
    auto* label = new QLabel(text, parent);
    if (red) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, to_qcolor(dark_red));
        label->setPalette(palette);
    }
    return label;
}

QLineEdit* make_number_box(QWidget* parent, const QString& text)
{
    // Right-aligned, like the numbers it holds.
    auto* box = new QLineEdit(text, parent);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// One of the two base frames: caption, label, base box and the button that opens the live window.
void make_base_frame(QWidget* parent, const QString& caption, std::uint32_t colour, int left, const QString& label_text,
                     const QString& button_text, QGroupBox*& frame, QLabel*& label, QLineEdit*& box,
                     QPushButton*& button)
{
    frame = new QGroupBox(caption, parent);
    paint_background(frame, colour);
    // Both frames share top and size and differ only in left (240 or 5280), so they stand side by
    // side.
    place_twips(frame, left, 1380, 4920, 1395);
    label = make_label(frame, label_text, true);
    place_twips(label, 120, 300, 4680, 285);
    box = make_number_box(frame, QStringLiteral("0"));
    place_twips(box, 120, 750, 1455, 375);
    button = new QPushButton(button_text, frame);
    place_twips(button, 1800, 690, 1815, 495);
}


// The first IPv4 address that is not the loopback one, as the peers see us.
QString local_address()
{
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    // When no non-loopback IPv4 address is found, for example with no network up, the loopback
    // address is shown.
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
    // Boxes are a quarter of the width and a third of the height; an 80×40 picture gets 20×13
    // boxes.
    const int box_w = width / 4, box_h = height / 3;
    const QRect server(width / 2 - box_w / 2, 4, box_w, box_h);
    const QRect unit1(4, height - box_h - 4, box_w, box_h);
    const QRect unit2(width - box_w - 4, height - box_h - 4, box_w, box_h);
    // The lines go first, so the filled boxes drawn afterwards cover their ends at the centres.
    p.drawLine(server.center(), unit1.center());
    p.drawLine(server.center(), unit2.center());
    p.setBrush(to_qcolor(silver));
    p.drawRect(unit1);
    p.drawRect(unit2);
    p.setBrush(red);
    p.drawRect(server);
    return picture;
}

QString close_note(close_reason why)
{
    switch (why) {
    case close_reason::stalled:
        return QStringLiteral(" (frame unfinished after 2 s)");
    case close_reason::bad_length:
        return QStringLiteral(" (bad length field)");
    case close_reason::replies_unread:
        return QStringLiteral(" (replies not read)");
    // Closes by the peer or by "Kill all connections" need no note and fall through to an empty
    // string.
    case close_reason::peer:
    case close_reason::kill:
        break;
    }
    return {};
}

}  // namespace

// log_ gets the window as its Qt parent, so it lives as long as the window.
frmVarnox_TCP::frmVarnox_TCP() : log_(new list_log(this))
{
    set_client_size_twips(10440, 8760);
    QWidget* c = client();
    paint_background(c, 0xFFFFFF);

    Label1 = make_label(c, QStringLiteral("Server Name:"), true);
    place_twips(Label1, 240, 240, 2535, 285);
    lblHostID = make_label(c, QString(), false);
    place_twips(lblHostID, 2880, 240, 4455, 285);
    Label2 = make_label(c, QStringLiteral("Server IP address:"), true);
    place_twips(Label2, 240, 600, 2535, 285);
    lblAddress = make_label(c, QString(), false);
    place_twips(lblAddress, 2880, 600, 4455, 285);
    Label3 = make_label(c, QStringLiteral("Number of connections:"), true);
    place_twips(Label3, 240, 960, 2535, 285);
    lblConnections = make_label(c, QStringLiteral("0"), false);
    place_twips(lblConnections, 2880, 960, 4455, 285);

    Cmd_clear = new QPushButton(QStringLiteral("Kill all connections"), c);
    place_twips(Cmd_clear, 7680, 240, 2520, 495);

    make_base_frame(c, QStringLiteral("Frame1"), silver, 240, QStringLiteral("Register base address 0-62300, default 0"),
                    QStringLiteral("Varnox data"), Frame1, Label4, Txtbase, CmdVarnox);
    make_base_frame(c, QStringLiteral("Frame2"), grey, 5280,
                    QStringLiteral("Register base address 0-62300, default 1000"), QStringLiteral("Rudlex data"), Frame2,
                    Label5, TxtbaseRud, CmdRudlex);

    List1 = new QListView(c);
    List1->setModel(log_);
    // One height for every line: appending a batch never measures the old lines.
    List1->setUniformItemSizes(true);
    // The list is read-only; lines come only through log_.
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    {
        QPalette palette = List1->palette();
        palette.setColor(QPalette::Base, to_qcolor(light_grey));
        List1->setPalette(palette);
    }
    place_twips(List1, 240, 2940, 9960, 4980);

    Image1 = new QLabel(c);
    place_twips(Image1, 240, 8040, 1200, 600);
    Image1->setPixmap(server_picture(Image1->width(), Image1->height()));

    CmdClear = new QPushButton(QStringLiteral("Clear Data"), c);
    place_twips(CmdClear, 1680, 8100, 1815, 495);
    Lbl_listcnt = make_label(c, QStringLiteral("number of lines:"), false);
    Lbl_listcnt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place_twips(Lbl_listcnt, 6240, 8145, 2040, 285);
    Txt_listcnt = make_number_box(c, QStringLiteral("0"));
    place_twips(Txt_listcnt, 8400, 8100, 1800, 375);

    connect(CmdVarnox, &QPushButton::clicked, this, [this] { CmdVarnox_Click(); });
    connect(CmdRudlex, &QPushButton::clicked, this, [this] { CmdRudlex_Click(); });
    connect(CmdClear, &QPushButton::clicked, this, [this] { CmdClear_Click(); });
    connect(Cmd_clear, &QPushButton::clicked, this, [this] { Cmd_clear_Click(); });

    // The line count is shown with each batch, not per line.
    connect(log_, &list_log::flushed, this, [this] {
        // When a batch held no counted lines, the box is left as it is.
        if (count_changed_)
            Txt_listcnt->setText(number_text(line_count));
        count_changed_ = false;
    });
    // Follow the newest lines while the list is scrolled to its end.
    connect(log_, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        QScrollBar* bar = List1->verticalScrollBar();
        // Read before the rows go in, because the maximum grows afterwards; a list scrolled up
        // keeps its place.
        follow_end_ = bar->value() == bar->maximum();
    });
    connect(log_, &QAbstractItemModel::rowsInserted, this, [this] {
        if (follow_end_)
            List1->scrollToBottom();
    });
}

frmVarnox_TCP::~frmVarnox_TCP()
{
    // The server is released first, before the window it reports to through socket_events is torn
    // down.
    server_.reset();
}

std::int16_t frmVarnox_TCP::conn_count() const
{
    // This is 0 before Form_Load and after unload, while server_ is empty.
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

    server_ = std::make_unique<modbus_server>(modbus_reg, static_cast<socket_events*>(this));
    // port() is the port actually bound, and that is what gets logged.
    if (server_->listen(listen_port)) {
        msg = QStringLiteral("Listening to port: ") + QString::number(server_->port());
        add_line(msg);
    } else {
        // The window stays usable: the bases and the live windows work without the server.
        msg = QStringLiteral("Listening to port: ") + QString::number(listen_port) + QStringLiteral(" failed: ")
            + server_->error_text();
        add_line(msg);
        // When the bind was refused for lack of rights, a hint line is added to the log.
        if (server_->access_denied())
            add_line(QStringLiteral("Ports below 1024 need root, or: setcap cap_net_bind_service=+ep ")
                     + QCoreApplication::applicationFilePath());
        lblConnections->setText(QStringLiteral("Port ") + QString::number(listen_port)
                                + QStringLiteral(" not available"));
    }
    // Pushes the startup lines to the list now instead of waiting for a later batch.
    log_->flush();
}

void frmVarnox_TCP::Form_Unload(int& cancel)
{
    // Port 502 is free again at once, so the window can open anew right away.
    server_.reset();
}

void frmVarnox_TCP::CmdVarnox_Click()
{
    // The base is parsed from its box into reg_base before the live window is shown; if the window
    // is already open, it is raised and activated.
    reg_base = block_base_from_text(Txtbase->text());
    frmVaTCPdata& live = frmVaTCPdata::instance();
    live.show_modeless();
    live.raise();
    live.activateWindow();
}

void frmVarnox_TCP::CmdRudlex_Click()
{
    // This does the same as the other button, but for reg_base_RU and the second live window.
    reg_base_RU = block_base_from_text(TxtbaseRud->text());
    frmRuTCPdata& live = frmRuTCPdata::instance();
    live.show_modeless();
    live.raise();
    live.activateWindow();
}

void frmVarnox_TCP::CmdClear_Click()
{
    log_->clear();
    // The batch that would have shown the latest count is gone with the lines.
    if (count_changed_)
        Txt_listcnt->setText(number_text(line_count));
    count_changed_ = false;
}

void frmVarnox_TCP::Cmd_clear_Click()
{
    // This does nothing while no server runs, before Form_Load or after unload.
    if (server_)
        server_->close_all();
}

void frmVarnox_TCP::Winsock_ConnectionRequest(std::int32_t requestID, const QString& peer, int slot)
{
    max_conn = modbus_server::max_conn;
    msg = QStringLiteral("Connection request id ") + QString::number(requestID) + QStringLiteral(" from ") + peer;
    add_counted(msg);
    // Only the latest request id is kept, and the RX and TX lines of every connection's later
    // frames carry it.
    last_reqid = QString::number(requestID);
    // A slot of 0 is taken to mean no free connection was left.
    if (slot == 0)
        lblConnections->setText(QString::number(conn_count()) + QStringLiteral(" maximum reached!"));
    else
        lblConnections->setText(QString::number(conn_count()));
    check_list_bound();
}

void frmVarnox_TCP::Winsock_DataArrival(int index, const frame_report& frame)
{
    // The RX and TX lines repeat for every frame of a connection: built once, shared.
    frame_lines& lines = frame_lines_[static_cast<std::size_t>(index)];
    // The cached lines are rebuilt only when the peer or last_reqid changed since this
    // connection's last frame.
    const QString peer = server_ ? server_->peer_address(index) : QString();
    if (lines.peer != peer || lines.request_id != last_reqid) {
        lines.peer = peer;
        lines.request_id = last_reqid;
        lines.rx = rx_line(peer, last_reqid);
        lines.tx = tx_line(peer, last_reqid);
    }
    // Every add returns its line count, because a dump spans lines at 36 bytes each; a 40-byte
    // request makes two lines.
    int added = log_->add(lines.rx);
    added += log_->add_rx_dump(frame.request);
    // A mismatch is only logged, and the reply was built regardless.
    if (frame.outcome.length_mismatch)
        added += log_->add(QStringLiteral("RX: length field ") + QString::number(frame.outcome.fields.length)
                           + QStringLiteral(", expected ") + QString::number(frame.outcome.expected_length));
    added += log_->add(lines.tx);
    // An unanswered frame has no reply bytes, so there is no TX dump for it.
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

// These lines are not counted, so the startup lines stay out of line_count.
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
    // The total shows in the box only at the next flushed batch.
    line_count = static_cast<std::int16_t>(line_count + added);
    count_changed_ = true;
}

void frmVarnox_TCP::check_list_bound()
{
    // Past the bound the whole list is cleared and the count restarts at 0, not just the oldest
    // lines.
    if (line_count > list_bound) {
        line_count = 0;
        log_->clear();
        // Nothing is queued any more, yet the count must show.
        Txt_listcnt->setText(number_text(line_count));
        count_changed_ = false;
    }
}
