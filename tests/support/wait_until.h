#pragma once
// Runs the event loop until a condition holds or the time is up.
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace lumetrix::test {

inline bool wait_until(const std::function<bool()>& pred, int timeout_ms = 10000)
{
    if (pred())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (pred())
            loop.quit();
    });
    QTimer::singleShot(timeout_ms, &loop, &QEventLoop::quit);
    poll.start(2);
    loop.exec();
    return pred();
}

}  // namespace lumetrix::test
