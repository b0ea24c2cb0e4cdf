#pragma once
// Message boxes with OK or OK/Cancel and a title. Everything goes through one
// service so tests can answer them and read back what was asked.
#include <QString>
#include <deque>
#include <vector>

namespace lumetrix {

enum class msg_buttons { ok, ok_cancel };
enum class msg_result { ok, cancel };

inline const QString title_notification = QStringLiteral("notification");
inline const QString title_warning = QStringLiteral("WARNING !");

class message_box_service {
public:
    virtual ~message_box_service() = default;
    virtual msg_result show(const QString& text, msg_buttons buttons, const QString& title) = 0;
};

// Shows a message box through the current service (a real QMessageBox by default).
msg_result message_box(const QString& text, msg_buttons buttons, const QString& title);

// Installs a service for the lifetime of the object (tests).
class scripted_message_boxes : public message_box_service {
public:
    struct shown {
        QString title;
        QString text;
        msg_buttons buttons;
    };
    scripted_message_boxes();
    ~scripted_message_boxes() override;
    scripted_message_boxes(const scripted_message_boxes&) = delete;
    scripted_message_boxes& operator=(const scripted_message_boxes&) = delete;

    // Answers given in order; OK once they run out.
    void answer(msg_result result) { answers_.push_back(result); }
    const std::vector<shown>& boxes() const { return boxes_; }
    msg_result show(const QString& text, msg_buttons buttons, const QString& title) override;

private:
    std::deque<msg_result> answers_;
    std::vector<shown> boxes_;
    message_box_service* previous_;
};

}  // namespace lumetrix
