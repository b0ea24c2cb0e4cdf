#pragma once
// The engine, alarm and chart parameters of the loaded Varnox log. Only the
// reader writes it; a field that a log does not set keeps the value of the log
// loaded before (the parameter window shows the last known value).
#include <QString>
#include <array>
#include <cstdint>

namespace lumetrix {

struct log_header {
    double xaxismin = 0;
    double xaxisspan = 0;
    std::int16_t xaxisticks = 0;
    double yaxismin = 0;
    double yaxisspan = 0;
    std::int16_t yaxisticks = 0;
    std::int32_t axisgridcolor = 0;
    std::int32_t legendfontcolor = 0;
    std::int32_t xaxislabelfontcolor = 0;
    std::int32_t yaxislabelfontcolor = 0;
    std::int32_t titlefontcolor = 0;
    std::int32_t xaxistickcolor = 0;
    QString xaxisdatetimeformat;
    std::int32_t backgroundcolor = 0;
    std::int32_t gridbackgroundcolor = 0;
    std::int16_t enginetype = 0;
    std::int16_t cylconf = 0;
    std::int16_t numzyl = 0;
    std::int16_t alarmlevel = 0;
    std::int16_t prealarmlevel = 0;
    std::int16_t ratedspeed = 0;
    std::int16_t overspeed = 0;
    std::array<QString, 24> firingorder;
    std::array<std::int16_t, 24> firingangle{};
    std::int16_t ialarmlevel1 = 0;
    std::int16_t ialarmlevel2 = 0;
    std::int16_t ialmrpm = 0;
    std::int16_t ialarmlen = 0;
    std::int16_t ialarmdelay = 0;
    std::int16_t ialarmlevel = 0;
    QString fwvers;
    std::int16_t impoffset = 0;
    QString version;
    std::int16_t theff_cnt = 0;
    std::int16_t theff_alm = 0;
    std::int16_t alminhibit_time = 0;
    QString evasnr;
    std::int16_t dcalarmpercent = 0;
    QString logdate;
};

}  // namespace lumetrix
