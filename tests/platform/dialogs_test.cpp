/*
 * Tests the scripted message boxes and file dialogs, which record every request and take answers
 * from a queue. It also tests the conversion of '|'-separated filters to Qt's form, pinning the
 * screen size and recording the end of the program through a hook.
 */
#include "platform/event_loop.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/screen.h"

#include <gtest/gtest.h>

using namespace lumetrix;

TEST(MessageBoxes, ScriptedAnswersAreRecorded)
{
    // While boxes lives, message_box takes queued answers in order and records every box shown.
    scripted_message_boxes boxes;
    boxes.answer(msg_result::cancel);
    boxes.answer(msg_result::cancel);
    EXPECT_EQ(message_box(QStringLiteral("a"), msg_buttons::ok_cancel, title_notification), msg_result::cancel);
    // An OK-only box answers OK whatever the script says.
    EXPECT_EQ(message_box(QStringLiteral("b"), msg_buttons::ok, title_warning), msg_result::ok);
    // The OK-only box used up the second queued cancel, so this box finds the script empty and
    // gets OK.
    EXPECT_EQ(message_box(QStringLiteral("c"), msg_buttons::ok_cancel, title_notification), msg_result::ok);
    ASSERT_EQ(boxes.boxes().size(), 3u);
    // title_warning is shown as "WARNING !".
    EXPECT_EQ(boxes.boxes()[1].title, QStringLiteral("WARNING !"));
    EXPECT_EQ(boxes.boxes()[1].text, QStringLiteral("b"));
    EXPECT_EQ(boxes.boxes()[0].buttons, msg_buttons::ok_cancel);
}

TEST(FileDialogs, ScriptedAndFilterConversion)
{
    scripted_file_dialogs dialogs;
    dialogs.answer(QStringLiteral("/tmp/a.xlg"));
    file_dialog_request r;
    r.filter = QStringLiteral("Varnox logfile (*.xlg)|*.xlg|Former logfile (*.log)|*.log");
    EXPECT_EQ(file_dialog(r), std::optional<QString>(QStringLiteral("/tmp/a.xlg")));
    EXPECT_EQ(file_dialog(r), std::nullopt);  // cancelled once the script runs out
    EXPECT_EQ(dialogs.requests().size(), 2u);
    // Description|pattern pairs become descriptions joined by ";;". A description that already
    // names its pattern keeps it as it is.
    EXPECT_EQ(qt_filter(r.filter), QStringLiteral("Varnox logfile (*.xlg);;Former logfile (*.log)"));
    // A description without a pattern gets "(…)" appended, with ';' between patterns turned into a
    // blank.
    EXPECT_EQ(qt_filter(QStringLiteral("Logs|*.rlg;*.log")), QStringLiteral("Logs (*.rlg *.log)"));
}

TEST(Screen, SizeCanBePinned)
{
    set_screen_size_override(QSize(1280, 800));
    EXPECT_EQ(screen_size(), QSize(1280, 800));
    // Without the override, screen_size falls back to a real, valid size.
    set_screen_size_override(std::nullopt);
    EXPECT_TRUE(screen_size().isValid());
}

TEST(EventLoop, EndingIsRecorded)
{
    bool ended = false;
    set_end_program_hook([&] { ended = true; });
    end_program();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(program_ending());
    // Clearing the hook also resets program_ending.
    set_end_program_hook({});
    EXPECT_FALSE(program_ending());
}
