/*
 * Tests the splash/about window frmSplash and the software info window Frmlog: their texts, their
 * layout, and which keys and clicks close them. Each test gets a window through instance(), checks
 * it, then closes it with a key, a click, unload() or the Ok button and checks is_loaded().
 * Pending deferred deletions are then run, so the next instance() call does not meet a window that
 * is closed but not yet deleted. The tests share one instance per window class, so each test
 * leaves its window unloaded.
 */
#include "app/forms/Frmlog.h"
#include "app/forms/frmSplash.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(AboutWindow, ShowsVersionTextsAndAnyKeyOrAFrameClickCloses)
{
    // Three passes, one per way of closing: Escape, a key that types a character (Q), and a left
    // click on Frame1. Each pass loads the window again through instance().
    for (int way = 0; way < 3; ++way) {
        frmSplash& s = frmSplash::instance();
        EXPECT_EQ(s.LblVersion->text(), QStringLiteral("Version V1.52 "));
        EXPECT_EQ(s.lblProductName->text(), QStringLiteral("Lumetrix"));
        EXPECT_EQ(s.lblProductVersion->text(), QStringLiteral("Pro"));
        EXPECT_EQ(s.Lbl_pdate->text(), QStringLiteral("28/02/2024 "));
        // isVisibleTo is used because the window itself is not shown yet at this point; it checks
        // that Picture1 would show once the window does.
        EXPECT_TRUE(s.Picture1->isVisibleTo(&s));
        s.show_modeless();
        if (way == 0)
            QTest::keyClick(&s, Qt::Key_Escape);
        else if (way == 1)
            QTest::keyClick(&s, Qt::Key_Q);
        else
            QTest::mouseClick(s.Frame1, Qt::LeftButton);
        EXPECT_FALSE(frmSplash::is_loaded()) << way;
        // Runs the pending deferred deletions so the next pass starts from a newly loaded window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(AboutWindow, AClickBesideTheFrameDoesNothing)
{
    frmSplash& s = frmSplash::instance();
    s.show_modeless();
    // The point (2, 2) of the client area is taken to lie beside Frame1, and such a click must
    // leave the window loaded.
    QTest::mouseClick(s.client(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(frmSplash::is_loaded());
    s.unload();
}

TEST(AboutWindow, KeysThatTypeNothingAndClicksOnItsContentsKeepItOpen)
{
    frmSplash& s = frmSplash::instance();
    s.show_modeless();
    // Modifier, arrow and function keys type no text, and none of them may close the window.
    for (Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Left, Qt::Key_F1, Qt::Key_F10})
        QTest::keyClick(&s, key);
    // Clicks on the labels and the image inside Frame1 also keep it open, so only a click on
    // Frame1 itself closes the window.
    for (QWidget* inside : std::initializer_list<QWidget*>{s.lblProductName, s.Lbl_pdate, s.Image1, s.LblVersion})
        QTest::mouseClick(inside, Qt::LeftButton);
    EXPECT_TRUE(frmSplash::is_loaded());
    s.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(AboutWindow, TextsShowWholeFromTheTopOfTheirBoxes)
{
    frmSplash& s = frmSplash::instance();
    for (QLabel* label : {s.lblProductName, s.lblProductVersion, s.LblVersion, s.Lbl_pdate, s.lbllogo}) {
        // Each label must be at least as wide as its text in its own font, be top-aligned and lie
        // within Frame1's rectangle.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << label->text().toStdString();
        EXPECT_TRUE(label->alignment() & Qt::AlignTop) << label->text().toStdString();
        EXPECT_TRUE(s.Frame1->rect().contains(label->geometry())) << label->text().toStdString();
    }
    s.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(SoftwareInfo, FillsItsLabelsAndOkCloses)
{
    Frmlog& f = Frmlog::instance();
    // The trailing blanks in the expected texts are part of the strings.
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Software info "));
    EXPECT_EQ(f.Lbllogtype1->text(), QStringLiteral("Pro"));
    EXPECT_EQ(f.LblVersion->text(), QStringLiteral("V1.52 "));
    EXPECT_EQ(f.Lbldate->text(), QStringLiteral("28/02/2024 "));
    // The developer label's text is only required to be non-empty.
    EXPECT_FALSE(f.Lbldev->text().isEmpty());
    EXPECT_EQ(f.Label5->text(), QStringLiteral("developed by:"));
    QTest::mouseClick(f.Cmd_ok, Qt::LeftButton);
    EXPECT_FALSE(Frmlog::is_loaded());
}
