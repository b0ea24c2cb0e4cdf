#pragma once
// The Modbus TCP server window: listens on port 502, keeps up to 40
// connections, answers functions 3 and 16 against modbus_reg and logs every
// connection event and frame in List1. Its two buttons set the block bases
// and open the live windows.
#include "modbus/modbus_server.h"
#include "platform/form.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace lumetrix {
class list_log;
}

class frmVarnox_TCP : public lumetrix::window<frmVarnox_TCP>, private lumetrix::socket_events {
    Q_OBJECT
public:
    frmVarnox_TCP();
    ~frmVarnox_TCP() override;

    // The port Form_Load listens on. Tests and the benchmark set 0 to take a free one.
    static inline std::uint16_t listen_port = 502;
    // A list longer than this at the end of a handler starts empty again.
    static constexpr int list_bound = 25000;

    QLabel* Label1;
    QLabel* lblHostID;
    QLabel* Label2;
    QLabel* lblAddress;
    QLabel* Label3;
    QLabel* lblConnections;
    QPushButton* Cmd_clear;
    QGroupBox* Frame1;
    QLabel* Label4;
    QLineEdit* Txtbase;
    QPushButton* CmdVarnox;
    QGroupBox* Frame2;
    QLabel* Label5;
    QLineEdit* TxtbaseRud;
    QPushButton* CmdRudlex;
    QListView* List1;
    QPushButton* CmdClear;
    QLabel* Lbl_listcnt;
    QLineEdit* Txt_listcnt;
    QLabel* Image1;

    std::int16_t max_conn = lumetrix::modbus_server::max_conn;
    QString msg;
    // Request id of the latest connection request; shown in every RX and TX line.
    QString last_reqid;
    // Lines added since the list last cleared itself; "Clear Data" keeps it.
    std::int16_t line_count = 0;

    // Open connections, always the number of slots held.
    std::int16_t conn_count() const;
    bool in_use(int slot) const;
    // Null once the window unloads.
    lumetrix::modbus_server* server() const { return server_.get(); }
    lumetrix::list_log& list() const { return *log_; }

    void CmdVarnox_Click();
    void CmdRudlex_Click();
    void CmdClear_Click();
    void Cmd_clear_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    // The server's events, each handled by the window's handler of that event.
    void peer_connected(std::int32_t request_id, const QString& peer, int slot) override
    {
        Winsock_ConnectionRequest(request_id, peer, slot);
    }
    void frame_answered(int slot, const lumetrix::frame_report& frame) override { Winsock_DataArrival(slot, frame); }
    void peer_closed(int slot, const QString& peer, lumetrix::close_reason why) override
    {
        Winsock_Close(slot, peer, why);
    }

    void Winsock_ConnectionRequest(std::int32_t requestID, const QString& peer, int slot);
    void Winsock_DataArrival(int index, const lumetrix::frame_report& frame);
    void Winsock_Close(int index, const QString& peer, lumetrix::close_reason why);

    void add_line(const QString& line);
    void add_counted(const QString& line);
    void count_lines(int added);
    void check_list_bound();

    struct frame_lines {
        QString peer;
        QString request_id;
        QString rx;
        QString tx;
    };

    lumetrix::list_log* log_;
    bool follow_end_ = false;
    bool count_changed_ = false;
    std::array<frame_lines, lumetrix::modbus_server::max_conn + 1> frame_lines_;
    std::unique_ptr<lumetrix::modbus_server> server_;
};
