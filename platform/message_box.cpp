/*
 * Routes every message box through one global service pointer that starts at the
 * QMessageBox-backed service. A scripted_message_boxes object puts itself in place when
 * constructed and puts back the service it replaced when destroyed, so nested scripted objects
 * unwind in reverse order. The scripted service records each box it is shown and replays its
 * queued answers.
 */
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace lumetrix {

namespace {

class qt_message_boxes : public message_box_service {
public:
    msg_result show(const QString& text, msg_buttons buttons, const QString& title) override
    {
        QMessageBox box(QMessageBox::NoIcon, title, text,
                        buttons == msg_buttons::ok_cancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
                        QApplication::activeWindow());
        box.setDefaultButton(QMessageBox::Ok);
        // Any result of exec() other than the OK button counts as cancel.
        return box.exec() == QMessageBox::Ok ? msg_result::ok : msg_result::cancel;
    }
};

qt_message_boxes qt_boxes;
// Changed only by the scripted_message_boxes constructor and destructor.
message_box_service* current = &qt_boxes;

}  // namespace

msg_result message_box(const QString& text, msg_buttons buttons, const QString& title)
{
    return current->show(text, buttons, title);
}

scripted_message_boxes::scripted_message_boxes() : previous_(current)
{
    current = this;
}

scripted_message_boxes::~scripted_message_boxes()
{
    current = previous_;
}

msg_result scripted_message_boxes::show(const QString& text, msg_buttons buttons, const QString& title)
{
    boxes_.push_back({title, text, buttons});
    if (answers_.empty())
        return msg_result::ok;
    msg_result result = answers_.front();
    // Each box consumes one queued answer, even a box that has OK alone.
    answers_.pop_front();
    // A box with OK alone can only answer OK.
    return buttons == msg_buttons::ok ? msg_result::ok : result;
}

}  // namespace lumetrix
