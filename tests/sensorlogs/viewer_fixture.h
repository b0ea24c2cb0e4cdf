#pragma once
// The viewer windows' test fixture: a pinned date order and screen, a clean
// program-wide state, and generated logs in a temporary folder.
#include "app/app_state.h"
#include "tests/logs/sensor_log_generator.h"
#include "platform/date_time.h"
#include "platform/screen.h"
#include "sensorlogs/forms/FrmOMD.h"
#include "sensorlogs/forms/FrmZentor.h"
#include "support/program_state.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumetrix::testlog {

class ViewerTest : public fresh_state {
protected:
    void SetUp() override
    {
        set_date_order_override(date_order::day_first);
        set_screen_size_override(QSize(1920, 1080));
        fresh_state::SetUp();
    }
    void TearDown() override
    {
        FrmOMD::unload_if_loaded();
        FrmZentor::unload_if_loaded();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fresh_state::TearDown();
    }

    QString write(const log_options& o, const QString& name)
    {
        QString path = dir_.filePath(name);
        EXPECT_TRUE(write_log(path, o));
        return path;
    }

    QTemporaryDir dir_;
};

// Runs the viewer's load step by step until it ends.
inline void finish_loading(sensor_viewer& w)
{
    while (w.load_step()) {
    }
}

// The viewer's instance, with the load its Form_Load started read to the end.
template <class F>
F& loaded()
{
    F& w = F::instance();
    finish_loading(w);
    return w;
}

inline log_options rudlex_log(int sensors, int seconds)
{
    log_options o;
    o.system = sensor_system::rudlex;
    o.sensors = sensors;
    o.seconds = seconds;
    o.event_every_seconds = 10;
    return o;
}

inline log_options zentor_log(int sensors, int seconds)
{
    log_options o = rudlex_log(sensors, seconds);
    o.system = sensor_system::zentor;
    return o;
}

}  // namespace lumetrix::testlog
