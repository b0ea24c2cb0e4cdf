/*
 * Checks the helpers that build Qt controls from design rectangles given in twips. control_array
 * holds controls under a fixed, bounds-checked index range, and on_click wires one control or a
 * whole array to a member handler that receives the element's index. The add_ builders place
 * labels, buttons, options, check boxes and frames, then enlarge them until their captions fit the
 * font. Further tests check label colours and plain text, the font family that stands in for
 * Arial, and that a titled frame draws only side lines below 240 twips.
 */
#include "platform/colour.h"
#include "platform/controls.h"
#include "platform/form.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumetrix;

TEST(ControlArray, KeepsTheDesignedRangeAndChecksIt)
{
    // Both bounds are inclusive, so {1, 16} holds 16 entries. Indexing outside them throws
    // std::out_of_range, while at_or_null returns nullptr instead.
    control_array<QWidget> boxes{1, 16};
    EXPECT_EQ(boxes.lbound(), 1);
    EXPECT_EQ(boxes.ubound(), 16);
    EXPECT_EQ(boxes.count(), 16);
    EXPECT_TRUE(boxes.contains(16));
    EXPECT_FALSE(boxes.contains(0));
    EXPECT_THROW(boxes[0], std::out_of_range);
    EXPECT_THROW(boxes[17], std::out_of_range);
    EXPECT_EQ(boxes.at_or_null(17), nullptr);

    QWidget a, b;
    boxes[1] = &a;
    boxes[16] = &b;
    std::vector<int> seen;
    // for_each visits only the entries that hold a control, in index order, passing each index
    // with its pointer; the 14 empty entries in between are skipped.
    boxes.for_each([&](int i, QWidget* w) {
        seen.push_back(i);
        EXPECT_EQ(w, i == 1 ? &a : &b);
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 16}));

    // An upper bound below the lower one gives an empty array in which every index throws.
    control_array<QWidget> none{0, -1};
    EXPECT_TRUE(none.empty());
    EXPECT_THROW(none[0], std::out_of_range);
}

namespace {

// Opt_Click records the index it receives; Cmd_Click only counts calls.
struct click_counter : QObject {
    std::vector<int> clicks;
    int plain = 0;
    void Opt_Click(int index) { clicks.push_back(index); }
    void Cmd_Click() { ++plain; }
};

}  // namespace

TEST(ControlBuilder, OptionsRunTheirHandlerOnlyWhenSelectedAndChecksOnRealChanges)
{
    QWidget window;
    click_counter counter;
    control_array<QRadioButton> options{0, 3};
    for (int i = 0; i <= 3; ++i)
        options[i] = add_option(&window, QStringLiteral("opt %1").arg(i), {0, i * 300, 1200, 255});
    on_click(options, &counter, &click_counter::Opt_Click);

    // An option array calls its handler only when a button becomes checked, passing that button's
    // index. Checking 2 a second time makes no call, and neither does the deselection of 2.
    options[2]->setChecked(true);
    options[2]->setChecked(true);  // no change, no click
    options[0]->setChecked(true);  // 2 is deselected: only 0 clicks
    EXPECT_EQ(counter.clicks, (std::vector<int>{2, 0}));

    control_array<QCheckBox> checks{1, 2};
    checks[1] = add_check(&window, QStringLiteral("a"), {0, 0, 600, 255});
    checks[2] = add_check(&window, QStringLiteral("b"), {0, 300, 600, 255});
    counter.clicks.clear();
    on_click(checks, &counter, &click_counter::Opt_Click);
    // Check boxes call on every real change, checking and unchecking alike, so 2 is reported
    // twice; 1 was already unchecked and makes no call.
    checks[1]->setChecked(false);  // already unchecked
    checks[2]->setChecked(true);
    checks[2]->setChecked(false);
    EXPECT_EQ(counter.clicks, (std::vector<int>{2, 2}));
}

TEST(ControlBuilder, EnterOnAFocusedButtonClicksIt)
{
    QWidget window;
    click_counter counter;
    QPushButton* ok = add_button(&window, QStringLiteral("Ok"), {0, 0, 1200, 495});
    on_click(ok, &counter, &click_counter::Cmd_Click);
    window.show();
    ok->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(ok->hasFocus());
    // Return, Enter and Space each click the focused button once, so the count is 3.
    QTest::keyClick(ok, Qt::Key_Return);
    QTest::keyClick(ok, Qt::Key_Enter);
    QTest::keyClick(ok, Qt::Key_Space);
    EXPECT_EQ(counter.plain, 3);
}

TEST(ControlBuilder, CaptionsNeverClip)
{
    QWidget window;
    // twips() converts each design value to pixels; a builder then enlarges a control whose
    // caption would not fit the chosen font.
    const QFont font = arial(14.25);
    // One-line box far too narrow: the label grows wider.
    QLabel* one = add_label(&window, QStringLiteral("OMC rel. to Alarmlevel"), {0, 0, 300, 300}, {.font = font});
    EXPECT_GE(one->width(), QFontMetrics(font).horizontalAdvance(one->text()));
    EXPECT_FALSE(one->wordWrap());
    // A tall box wraps its words and grows down until the last line shows.
    const QString readme = QStringLiteral("To register the file types you need the rights of the Administrator !!");
    // This label wraps at its design width and keeps that width, growing only in height until the
    // wrapped text fits. The label above, 300 high, widens instead.
    QLabel* many = add_label(&window, readme, {0, 0, 2400, 700}, {.font = font});
    EXPECT_TRUE(many->wordWrap());
    EXPECT_EQ(many->width(), twips(2400));
    EXPECT_GE(many->height(), many->heightForWidth(many->width()));
    // Buttons, options, check boxes and frames grow sideways.
    for (QWidget* w : std::initializer_list<QWidget*>{
             add_button(&window, QStringLiteral("Show none in chart"), {0, 0, 300, 400}),
             add_option(&window, QStringLiteral("Gauges displayed values"), {0, 0, 300, 255}),
             add_check(&window, QStringLiteral("Ambient Temperature"), {0, 0, 300, 255}),
         }) {
        auto* b = qobject_cast<QAbstractButton*>(w);
        EXPECT_GE(b->width(), QFontMetrics(b->font()).horizontalAdvance(b->text())) << b->text().toStdString();
    }
    QGroupBox* frame = add_frame(&window, QStringLiteral("Scale polardisplay   Thermosignal"), {0, 0, 300, 900});
    EXPECT_GE(frame->width(), QFontMetrics(frame->font()).horizontalAdvance(frame->title()));
    // A box that is big enough keeps its design size.
    QLabel* fits = add_label(&window, QStringLiteral("x"), {120, 240, 1500, 285});
    EXPECT_EQ(fits->geometry(), QRect(twips(120), twips(240), twips(1500), twips(285)));
}

TEST(ControlBuilder, LabelsArePlainTextWithDesignColours)
{
    QWidget window;
    // The markup must show as literal text.
    QLabel* label = add_label(&window, QStringLiteral("<b>20240301Ru_u1.rlg</b>"), {0, 0, 3000, 285},
                              {.fore = 0x0000FF, .back = 0xFF0000});
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // The colour value keeps red in its low byte: 0x0000FF gives red and 0xFF0000 gives blue,
    // matching to_qcolor.
    EXPECT_EQ(label->palette().color(QPalette::WindowText), to_qcolor(0x0000FF));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_TRUE(label->alignment() & Qt::AlignTop);
}

TEST(ControlBuilder, ArialIsDrawnWithLiberationSans)
{
    // QFontInfo reports the family actually used, so this checks the substitute and not the
    // requested name.
    EXPECT_EQ(QFontInfo(arial(12)).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(ms_sans_serif()).family(), QStringLiteral("Liberation Sans"));
}

TEST(ControlBuilder, AFramesCaptionAndTopLineSitAboveItsFirstControl)
{
    // Design children of a titled frame start 240 twips down: nothing of the
    // frame but its side lines may be drawn from there on.
    for (const QString& caption : {QStringLiteral("Gauges scale"), QStringLiteral("Y-Axis scale"),
                                   QStringLiteral("Select time"), QStringLiteral("Polar display"), QString()}) {
        SCOPED_TRACE(caption.toStdString());
        QWidget window;
        QGroupBox* frame = add_frame(&window, caption, {120, 120, 3000, 1200});
        const QImage picture = frame->grab().toImage();
        // The frame's centre pixel is taken as the background colour that the scans compare
        // against.
        const QRgb background = picture.pixel(frame->width() / 2, frame->height() / 2);
        const int first_child = twips(240);
        int drawn_below = 0;
        // The scan skips 3 pixels at the left, right and bottom edges, where the side and bottom
        // lines lie. From the first child's row down it counts every other pixel that differs from
        // the background.
        for (int y = first_child; y < picture.height() - 3; ++y)
            for (int x = 3; x < picture.width() - 3; ++x)
                drawn_below += picture.pixel(x, y) != background;
        EXPECT_EQ(drawn_below, 0);
        int drawn_above = 0;
        for (int y = 0; y < first_child; ++y)
            for (int x = 3; x < picture.width() - 3; ++x)
                drawn_above += picture.pixel(x, y) != background;
        EXPECT_GT(drawn_above, 0);  // the top line, and the caption when there is one
        // The caption's rectangle must also end on the row above the first child, and this holds
        // for the empty caption too.
        EXPECT_LE(frame_caption_rect(frame).bottom(), first_child - 1);
    }
}
