#pragma once
// What the Varnox parameter window (frmParam) shows of the loaded log's
// header: one text per box, named after the box. Its Form_Load copies them.
// Values the evaluator family or version does not have read "NA".
#include "varnox/log_header.h"

#include <QString>
#include <array>
#include <cstdint>

namespace lumetrix {

struct parameter_texts {
    QString family;            // VERSION characters 1-5
    std::int16_t version = 0;  // leading number of the version text; 0 beyond 16 bits
    QString txt_loggerversion, txt_paramvers, Txt_logdate;
    QString txt_engine_typ, txt_engine_anord;  // "" (not filled) for other values
    QString txt_num_cyl, txt_nendehzahl, txt_overspeed, txt_alarmlevel, Txt_prealarmlevel;
    QString Txt_ialmlevel1, Txt_ialmlevel2, txt_ialmrpm;
    QString txt_aimp_del, txt_aimp_len, txt_aimp_level, txt_impoffset, txt_Eva_ver;
    QString Txt_theff_cnt, Txt_theff_alm, Txt_alminhibit, Txt_eva_snr, Txt_dcalarmpercent;
    // Firing grids: labels " 1".." 24", then the boxes ("NA" beyond NUMZYL).
    std::array<QString, 24> lbl_zundfolge, lbl_zuendw, Text_zundfolge, Text_zuendw;
};

parameter_texts parameter_window_texts(const log_header& header);

}  // namespace lumetrix
