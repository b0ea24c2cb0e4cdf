// The picture windows of a moment: the polar picture as painted, the bar
// windows' plots and labels, the parameter window and the two setup dialogs.
#include "picture_fixture.h"

#include "app/settings.h"
#include "instruments/iPlotX.h"
#include "support/program_state.h"
#include "varnox/forms/bar_picture.h"
#include "varnox/forms/frmParam.h"
#include "varnox/forms/frmSetupdiagrams.h"
#include "varnox/forms/frmcylsetup.h"
#include "varnox/forms/frmdetailedpic.h"
#include "varnox/forms/polar_windows.h"
#include "varnox/varnox_state.h"
#include "varnox/viewer_settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace picture_test;

namespace {

const QString speed_name = QStringLiteral("Angular Acceleration");
const QString thermo_name = QStringLiteral("Angular Signal");

// Pixels of a position given in millimetres.
int mm_px(double mm)
{
    // Rounds twice, first to whole twips and then to pixels at 15 twips each. The expected label
    // positions below are compared exactly, so a single rounding of mm * twips_per_mm / 15 could
    // be one pixel off.
    return int(std::lround(std::lround(mm * twips_per_mm) / 15.0));
}

bool shown(QWidget* w)
{
    // Visibility is judged against the parent, so a label hidden with hide() reads false and a
    // label left visible reads true, whether or not the window itself is on screen.
    return w->isVisibleTo(w->parentWidget());
}

// Each test runs with a temporary directory as the working directory, so the settings file the
// dialogs write lands there and ini_text() can read it back.
class PictureWindows : public fresh_state {
protected:
    // Removed with its contents when the fixture is destroyed; before keeps the working directory
    // that TearDown restores.
    QTemporaryDir dir;
    QString before = QDir::currentPath();

    void SetUp() override
    {
        fresh_state::SetUp();
        // The directory is switched after the base SetUp, so any settings file written during the
        // test goes to the temporary directory.
        QDir::setCurrent(dir.path());
    }
    void TearDown() override
    {
        // Every window a test may have loaded is unloaded and the modal hook is cleared, so no
        // singleton window or hook carries over into the next test.
        polar_windows_unload();
        frmParam::unload_if_loaded();
        frmSetupdiagrams::unload_if_loaded();
        frmcylsetup::unload_if_loaded();
        form::set_modal_hook({});
        // Deferred deletions posted by the unloads are delivered here, because no event loop runs
        // in these tests to deliver them; the working directory is restored only after that.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QDir::setCurrent(before);
        fresh_state::TearDown();
    }
    QString ini_text() const
    {
        // An unwritten file gives an empty string, so a later contains() check simply fails.
        QFile f(dir.filePath("Lumetrix.ini"));
        // Read as Latin-1, so each byte becomes one character; the expectations rely on the
        // written lines ending in "\r\n".
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // The y values of one plot channel in point order, so a whole set of bars can be compared with
    // a single vector.
    static std::vector<double> points_y(iPlotX& plot, int channel)
    {
        std::vector<double> ys;
        for (const plot_point& p : plot.Channel(channel)->points())
            ys.push_back(p.y);
        return ys;
    }
};

TEST_F(PictureWindows, AlarmCircleIsPaintedOrangeAndRecordsStayPainted)
{
    const log_header h = six_inline();
    // begin draws the scale, show_record draws the record over it, and end closes the moment
    // before the window is grabbed.
    polar_windows_begin(h);
    log_record rec = filled(speed_name, 1000);
    // Colours are 0xBBGGRR values. 0xFF0000 is counted below as QColor(0, 0, 0xFF), and the alarm
    // colour 0x0080FF is painted as the orange QColor(0xFF, 0x80, 0x00).
    rec.colour = 0xFF0000;  // blue
    ASSERT_TRUE(polar_windows_show_record(h, rec, {}, 0).ok);
    polar_windows_end();

    frmdetailedpic& pic = frmdetailedpic::instance();
    // grab() renders the client widget, so the check sees exactly what painting the display list
    // produces.
    const QImage image = pic.client()->grab().toImage();
    const QColor orange(0xFF, 0x80, 0x00);  // &H0080FF
    int on_circle = 0, checked = 0;
    // Points of the 40 mm circle away from the spokes' and labels' way.
    for (int i = 5; i < 255; i += 10) {
        // i runs 5, 15, ..., 245, which gives 25 points; a is the angle of table step i, with s0
        // being the angle of one step.
        const double a = i * polar_design::s0;
        const int x = mm_px(polar_design::centre_x + std::cos(a) * 40);
        const int y = mm_px(polar_design::centre_y + std::sin(a) * 40);
        ++checked;
        bool found = false;
        // A 3x3 neighbourhood lets a circle pixel be found one pixel off the computed spot.
        for (int dx = -1; dx <= 1 && !found; ++dx)
            for (int dy = -1; dy <= 1 && !found; ++dy)
                found = image.pixelColor(x + dx, y + dy) == orange;
        on_circle += found;
    }
    // Up to two of the 25 points may miss the orange.
    EXPECT_GE(on_circle, checked - 2) << on_circle << " of " << checked;

    // The record's own curve (its x-y line at the mean height) is painted
    // in its colour, and a second paint replays it.
    const auto blue_pixels = [](const QImage& im) {
        int n = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                n += im.pixelColor(x, y) == QColor(0, 0, 0xFF);
        return n;
    };
    EXPECT_GT(blue_pixels(image), 100);
    // repaint() paints again at once. An equal count shows that the record's curve is kept in the
    // display list and replayed, not drawn only once.
    pic.repaint();
    EXPECT_EQ(blue_pixels(pic.client()->grab().toImage()), blue_pixels(image));
}

TEST_F(PictureWindows, BarLabelLeftsInBothWindows)
{
    polar_windows_begin(six_inline());
    // Expected label lefts are in millimetres. The speed window's labels sit about 25.4 mm apart
    // (63, 89, 114, ...), while the thermosignal window's sit exactly 25 mm apart (63, 88, 113,
    // ...).
    struct window_case {
        bar_picture* window;
        std::vector<double> lefts;
    } cases[] = {
        {&frmbarpic::instance(), {63, 89, 114, 139, 164, 190}},
        {&Frmbarpic2::instance(), {63, 88, 113, 138, 163, 188}},
    };
    for (const window_case& c : cases) {
        SCOPED_TRACE(c.window->windowTitle().toStdString());
        for (int i = 0; i < 6; ++i) {
            QLabel* label = c.window->Lbl_bar[i];
            EXPECT_TRUE(shown(label));
            // Bar captions carry a leading space, so cylinder 1 reads " 1".
            EXPECT_EQ(label->text(), QStringLiteral(" %1").arg(i + 1));
            EXPECT_EQ(label->x(), mm_px(c.lefts[std::size_t(i)]));
            EXPECT_EQ(label->y(), mm_px(116));
        }
        // With six cylinders the seventh label stays hidden.
        EXPECT_FALSE(shown(c.window->Lbl_bar[6]));
        EXPECT_EQ(c.window->Lbl_mtyp1->text(), "2 stroke engine");
        EXPECT_EQ(c.window->Lbl_mtyp2->text(), "6 cylinder in line");
    }
    EXPECT_EQ(frmbarpic::instance().windowTitle(), "Speed difference diagram");
    EXPECT_EQ(Frmbarpic2::instance().windowTitle(), "Thermosignal difference diagram");
}

TEST_F(PictureWindows, TwelveCylindersThenSixHidesTheStaleLabels)
{
    QStringList names;
    // The first cylinder sits at 0 and resize appends eleven angles of 30 degrees, so twelve
    // cylinders fill 360 degrees.
    std::vector<int> angles{0};
    for (int i = 1; i <= 12; ++i)
        names << QString::number(i);
    angles.resize(12, 30);
    polar_windows_begin(engine(2, 4, names, angles));
    frmdetailedpic& pic = frmdetailedpic::instance();
    EXPECT_TRUE(shown(pic.Lblzyl[11]));
    EXPECT_TRUE(shown(pic.Lblzyl2[11]));
    EXPECT_TRUE(shown(frmbarpic::instance().Lbl_bar[11]));

    // Beginning again with six cylinders must hide labels 6 to 23 left over from the
    // twelve-cylinder drawing; each label array has 24 entries.
    polar_windows_begin(six_inline());
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown(pic.Lblzyl[i]), i < 6);
        EXPECT_EQ(shown(pic.Lblzyl2[i]), i < 6);
        EXPECT_EQ(shown(frmbarpic::instance().Lbl_bar[i]), i < 6);
        EXPECT_EQ(shown(Frmbarpic2::instance().Lbl_bar[i]), i < 6);
    }
    // Label 1 carries the second cylinder's name from six_inline(), which is "5".
    EXPECT_EQ(pic.Lblzyl[1]->text(), "5");
    EXPECT_EQ(pic.Lblenddeg->text(), "360 deg.");
    // The x span follows the engine drawn now, not the one loaded first.
    EXPECT_EQ(frmbarpic::instance().plot().XAxis(0)->Span(), 13);
    polar_windows_show_record(six_inline(), filled(speed_name, 1000), {}, 0);
    EXPECT_EQ(frmbarpic::instance().plot().XAxis(0)->Span(), 7);

    // No cylinders: no label at all, engine texts hidden for other values.
    log_header none = six_inline();
    // Zero cylinders places no labels, and enginetype 3 with cylconf 3 has no engine text (see
    // EngineVariants), so both engine labels are hidden too.
    none.numzyl = 0;
    none.enginetype = 3;
    none.cylconf = 3;
    polar_windows_begin(none);
    EXPECT_FALSE(shown(pic.Lblzyl[0]));
    EXPECT_FALSE(shown(pic.Lbl0deg));
    EXPECT_FALSE(shown(pic.Lblenddeg));
    EXPECT_FALSE(shown(frmbarpic::instance().Lbl_bar[0]));
    EXPECT_FALSE(shown(frmbarpic::instance().Lbl_mtyp1));
    EXPECT_FALSE(shown(frmbarpic::instance().Lbl_mtyp2));
}

TEST_F(PictureWindows, BarsThroughTheWindows)
{
    log_header h = six_inline();
    h.alarmlevel = 3;
    h.dcalarmpercent = 80;  // t = 80: a sample of 481 is 2.5 %, which rounds to 2
    // The speed y axis span comes from overspeed: 100 gives 160 here, and 1400 gives 8000 below.
    h.overspeed = 100;
    polar_windows_begin(h);
    // Diagram index 1 with the thermosignal name sends the bars to Frmbarpic2.
    polar_outcome o = polar_windows_show_record(h, filled(thermo_name, 481), {}, 1);
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.bars, bar_chart::thermo);
    iPlotX& thermo = Frmbarpic2::instance().plot();
    // Each of the six cylinders gets 2 in channel 0 and 0 in channel 1.
    EXPECT_EQ(points_y(thermo, 0), std::vector<double>(6, 2));
    EXPECT_EQ(points_y(thermo, 1), std::vector<double>(6, 0));
    // The time comes from the record; filled() records carry 10:00:00.
    EXPECT_EQ(Frmbarpic2::instance().Lbl_time->text(), "Time: 10:00:00");

    o = polar_windows_show_record(h, filled(speed_name, 1000), {}, 0);
    iPlotX& speed = frmbarpic::instance().plot();
    EXPECT_EQ(points_y(speed, 0), std::vector<double>(6, 704));
    EXPECT_EQ(points_y(speed, 1), std::vector<double>(6, 0));
    EXPECT_EQ(speed.YAxis(0)->Span(), 160);

    // The speed axis follows the log drawn now.
    h.overspeed = 1400;
    // The span is worked out again on each show_record from the header passed in, not from the
    // header given to begin.
    polar_windows_show_record(h, filled(speed_name, 1000), {}, 0);
    EXPECT_EQ(speed.YAxis(0)->Span(), 8000);

    // Fewer than 256 samples: the plot is emptied and the time still shown.
    polar_windows_show_record(h, record(speed_name, std::vector<double>(100, 1000), "1", "10:00:05"), {}, 0);
    // The plot is emptied rather than left holding the previous bars of 704.
    EXPECT_EQ(speed.Channel(0)->Count(), 0);
    EXPECT_EQ(frmbarpic::instance().Lbl_time->text(), "Time: 10:00:05");
}

TEST_F(PictureWindows, AFailureDrawsNothingMoreOfItsRecord)
{
    const log_header h = six_inline();
    polar_windows_begin(h);
    polar_windows_show_record(h, filled(speed_name, 1000), {}, 0);
    // The op count after a good record, used to show that a failing record adds nothing.
    const std::size_t ops = frmdetailedpic::instance().picture().ops.size();

    log_record bad = filled(speed_name, 900);
    // values[7] is sample 8. "x9" is not a number, so the whole record fails, as "4x0" does in
    // polar_picture_test.
    bad.values[7] = "x9";
    const polar_outcome o = polar_windows_show_record(h, bad, {}, 0);
    EXPECT_FALSE(o.ok);
    EXPECT_FALSE(o.failure.isEmpty());
    // The unchanged op count and the unchanged speed bars show that a failing record draws nothing
    // and leaves the earlier bars in place.
    EXPECT_EQ(frmdetailedpic::instance().picture().ops.size(), ops);
    EXPECT_EQ(points_y(frmbarpic::instance().plot(), 0), std::vector<double>(6, 704));

    // The next record is drawn as usual.
    EXPECT_TRUE(polar_windows_show_record(h, filled(thermo_name, 579), {}, 1).ok);
    EXPECT_EQ(points_y(Frmbarpic2::instance().plot(), 0), std::vector<double>(6, 100));
}

TEST_F(PictureWindows, ShownWithoutTakingTheFocus)
{
    // The offscreen platform activates every window it shows, so what is
    // checked here is the request; under X the viewer keeps the focus.
    polar_windows_begin(six_inline());
    QWidget* windows[] = {&frmdetailedpic::instance(), &frmbarpic::instance(), &Frmbarpic2::instance()};
    for (QWidget* w : windows) {
        EXPECT_TRUE(w->isVisible());
        // This attribute is what can be checked on the offscreen platform.
        EXPECT_TRUE(w->testAttribute(Qt::WA_ShowWithoutActivating));
    }

    polar_windows_unload();
    for (bool loaded : {frmdetailedpic::is_loaded(), frmbarpic::is_loaded(), Frmbarpic2::is_loaded()})
        EXPECT_FALSE(loaded);
    // A second unload with nothing loaded must do nothing.
    polar_windows_unload();  // nothing loaded: nothing happens
}

TEST_F(PictureWindows, APictureWindowClosedDuringAMomentComesBackWithItsScale)
{
    const log_header h = six_inline();
    polar_windows_begin(h);
    // After begin the display list holds the scale alone.
    const std::size_t scale_ops = frmdetailedpic::instance().picture().ops.size();
    // Both windows are closed in the middle of a moment, and the flush destroys them, so the next
    // instance() calls create new windows.
    frmdetailedpic::instance().unload();
    frmbarpic::instance().unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // show_record brings both windows back. The picture gets its scale again before the record, so
    // it ends up with more ops than the scale alone, its labels are shown again, and the bar
    // window gets its title and bars back.
    EXPECT_TRUE(polar_windows_show_record(h, filled(speed_name, 1000), {}, 0).ok);
    frmdetailedpic& pic = frmdetailedpic::instance();
    EXPECT_TRUE(pic.isVisible());
    EXPECT_GT(pic.picture().ops.size(), scale_ops);
    EXPECT_TRUE(shown(pic.Lblzyl[5]));
    EXPECT_TRUE(frmbarpic::instance().isVisible());
    EXPECT_EQ(frmbarpic::instance().windowTitle(), "Speed difference diagram");
    EXPECT_EQ(points_y(frmbarpic::instance().plot(), 0), std::vector<double>(6, 704));
}

TEST_F(PictureWindows, ParameterWindowShowsTheLoadedHeader)
{
    // The parameter window reads loaded_log.header, so the test fills that header instead of
    // passing one in.
    log_header& h = loaded_log.header;
    h = six_inline();
    h.version = QStringLiteral("QRT52 Logger V1.04");
    h.logdate = QStringLiteral("20240301 07:05");
    h.theff_cnt = 12;
    h.alminhibit_time = 30;
    h.ialarmlevel1 = -5;
    h.evasnr = QStringLiteral("A-77");
    bool closed = false;
    // The hook runs with the open form in place of a blocking modal loop. A failing ASSERT_NE
    // returns only from the lambda, and closed then stays false.
    form::set_modal_hook([&](form& f) {
        auto* p = qobject_cast<frmParam*>(&f);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->windowTitle(), " Parameters");
        EXPECT_EQ(p->Frame_param->title(), "Parameter ");
        EXPECT_EQ(p->txt_loggerversion->text(), "QRT52 Logger V1.04");
        // The first word of the version followed by its digits without the point: V1.04 gives
        // "QRT52 104".
        EXPECT_EQ(p->txt_paramvers->text(), "QRT52 104");
        // Only the date before the space is shown.
        EXPECT_EQ(p->Txt_logdate->text(), "20240301");
        EXPECT_EQ(p->txt_engine_typ->text(), "2 stroke");
        EXPECT_EQ(p->txt_engine_anord->text(), "in-line");
        EXPECT_EQ(p->Txt_ialmlevel1->text(), "-5");
        EXPECT_EQ(p->Txt_theff_cnt->text(), "12");
        // These three show "NA" even though the header sets alminhibit_time, evasnr and
        // dcalarmpercent.
        EXPECT_EQ(p->Txt_alminhibit->text(), "NA");
        EXPECT_EQ(p->Txt_eva_snr->text(), "NA");
        EXPECT_EQ(p->Txt_dcalarmpercent->text(), "NA");
        // Captions of all 24 slots carry a leading space. Value slots past the six cylinders show
        // "NA".
        EXPECT_EQ(p->lbl_zundfolge[0]->text(), " 1");
        EXPECT_EQ(p->lbl_zuendw[23]->text(), " 24");
        EXPECT_EQ(p->Text_zundfolge[1]->text(), "5");
        EXPECT_EQ(p->Text_zuendw[1]->text(), "60");
        EXPECT_EQ(p->Text_zundfolge[6]->text(), "NA");
        EXPECT_EQ(p->Text_zuendw[23]->text(), "NA");
        EXPECT_TRUE(p->txt_num_cyl->isReadOnly());
        // Close unloads the dialog; the result is captured inside the hook because show_modal
        // returns only afterwards.
        p->Cnd_close->click();
        closed = p->unloaded();
    });
    frmParam::instance().show_modal();
    EXPECT_TRUE(closed);
}

TEST_F(PictureWindows, DiagramSetupSelectsAndWritesTheScales)
{
    // Each case writes both scale keys, reloads the settings and opens the dialog. a_option and
    // t_option give the checked option among the nine, and nullopt means that no option is
    // checked.
    struct open_case {
        const char* what;
        const char* a_text;  // scale_polar_a as the settings file holds it
        const char* t_text;
        std::optional<int> a_option, t_option;
        const char* a_written;  // after "OK" without a click
    } cases[] = {
        {"table values", " 0.03", " 999", 7, 8, "scale_polar_a= 0.03\r\n"},
        {"no zero before the point", " .03", " 5", 7, 0, "scale_polar_a= 0.03\r\n"},
        {"outside the table", " 0.25", " 0.1", std::nullopt, 6, "scale_polar_a= 0.25\r\n"},
    };
    for (const open_case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the table, a 0.03 is option 7, t 999 is option 8, t 5 is option 0 and t 0.1 is option
        // 6. " .03" is read as 0.03, and 0.25 matches no option yet is written back unchanged.
        write_ini(ini_key::scale_polar_a, c.a_text);
        write_ini(ini_key::scale_polar_t, c.t_text);
        // The dialog takes its state from varnox_setup when it is created, so the settings are
        // loaded before instance().
        varnox_setup = load_settings(ini_settings());
        frmSetupdiagrams& d = frmSetupdiagrams::instance();
        for (int i = 0; i <= 8; ++i) {
            // Comparing the optional with i is false for every i when it is nullopt.
            EXPECT_EQ(d.Opt_scale[i]->isChecked(), c.a_option == i) << i;
            EXPECT_EQ(d.Opt_scale_t[i]->isChecked(), c.t_option == i) << i;
        }
        EXPECT_TRUE(d.Opt_diffmode[0]->isChecked());
        d.Cmd_ok->click();
        EXPECT_TRUE(ini_text().contains(c.a_written)) << ini_text().toStdString();
        // OK unloads the dialog; flushing the deletion makes the next instance() build a new one
        // from the new settings.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Clicks count at once; "OK" saves them and unloads the bar windows.
    polar_windows_begin(six_inline());
    frmSetupdiagrams& d = frmSetupdiagrams::instance();
    EXPECT_EQ(d.Frame_scale_t->title(), "Scale polardisplay   Thermosignal");
    // An option click changes varnox_setup at once: thermosignal option 4 is 0.5.
    d.Opt_scale_t[4]->click();
    EXPECT_EQ(varnox_setup.scale_polar_t, 0.5);
    d.Opt_diffmode[1]->click();
    EXPECT_EQ(varnox_setup.speedbar_mode, 1);
    // Default sets both scales to 999, the value that option 8 stands for.
    d.cmd_default->click();
    EXPECT_EQ(varnox_setup.scale_polar_a, 999);
    EXPECT_EQ(varnox_setup.scale_polar_t, 999);
    EXPECT_TRUE(d.Opt_scale[8]->isChecked());
    EXPECT_TRUE(d.Opt_scale_t[8]->isChecked());
    d.Opt_scale[7]->click();
    // OK writes each value as "key= value\r\n" and unloads both bar windows.
    d.Cmd_ok->click();
    EXPECT_TRUE(ini_text().contains("scale_polar_a= 0.03\r\n"));
    EXPECT_TRUE(ini_text().contains("scale_polar_t= 999\r\n"));
    EXPECT_TRUE(ini_text().contains("speedbar_mode= 1\r\n"));
    EXPECT_FALSE(frmbarpic::is_loaded());
    EXPECT_FALSE(Frmbarpic2::is_loaded());

    // The next drawing names the bars in firing order.
    polar_windows_begin(six_inline());
    // With speedbar_mode 1, bar label 1 shows cylinder name "5" instead of the position caption "
    // 2".
    EXPECT_EQ(frmbarpic::instance().Lbl_bar[1]->text(), "5");
}

TEST_F(PictureWindows, CylinderRangeStaysWithinOneToTen)
{
    struct range_case {
        int stored;
        std::function<void(frmcylsetup&)> act;
        int shown;
        const char* written;
    } cases[] = {
        {3, [](frmcylsetup&) {}, 3, "zyl_speed_range= 3\r\n"},
        {15, [](frmcylsetup&) {}, 10, "zyl_speed_range= 10\r\n"},
        {5, [](frmcylsetup& d) { d.VScroll1->setValue(40); }, 10, "zyl_speed_range= 10\r\n"},
        {5, [](frmcylsetup& d) { d.VScroll1->setValue(0); }, 1, "zyl_speed_range= 1\r\n"},
        {7, [](frmcylsetup& d) { d.cmd_default->click(); }, 1, "zyl_speed_range= 1\r\n"},
    };
    for (const range_case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The dialog reads the range when it is created, so the value is set before instance().
        varnox_setup.zyl_speed_range = std::int16_t(c.stored);
        frmcylsetup& d = frmcylsetup::instance();
        c.act(d);
        EXPECT_EQ(d.txt_zyl_range->text(), QString::number(c.shown));
        // The text box and the scrollbar must stay in step.
        EXPECT_EQ(d.VScroll1->value(), c.shown);
        d.Cmd_ok->click();
        EXPECT_EQ(varnox_setup.zyl_speed_range, c.shown);
        EXPECT_TRUE(ini_text().contains(c.written)) << ini_text().toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Closed without "ok": nothing changes.
    varnox_setup.zyl_speed_range = 4;
    frmcylsetup::instance().VScroll1->setValue(9);
    // Unloading without OK discards the scroll value of 9.
    frmcylsetup::instance().unload();
    EXPECT_EQ(varnox_setup.zyl_speed_range, 4);
}

}  // namespace
