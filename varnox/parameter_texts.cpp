/*
 * Turns a log header into the parameter window's texts. The evaluator family is the first five
 * VERSION characters, and a version number is read from later VERSION characters. Together they
 * decide, through two availability rules, which fields show their value and which read "NA".
 * Engine codes become words, and the firing grids are filled up to the drawn cylinder count.
 */
#include "varnox/parameter_texts.h"

#include "platform/number_text.h"
#include "varnox/polar_picture.h"

namespace lumetrix {

parameter_texts parameter_window_texts(const log_header& h)
{
    parameter_texts t;
    const QString na = QStringLiteral("NA");
    const QString qrt52 = QStringLiteral("QRT52");
    const QString vexlo = QStringLiteral("VexLo");

    t.txt_loggerversion = h.version;
    t.family = h.version.mid(0, 5);
    const bool named_family = t.family == qrt52 || t.family == vexlo;
    // The two named families keep their version digits one character earlier: characters 15 and
    // 17-18 (counting from 1), against 16 and 18-19 for the others.
    const QString version_text =
        named_family ? h.version.mid(14, 1) + h.version.mid(16, 2) : h.version.mid(15, 1) + h.version.mid(17, 2);
    t.txt_paramvers = t.family + QLatin1Char(' ') + version_text;
    // A version text with no leading number, or one beyond 16 bits, gives 0, so every rule-A field
    // reads NA for families other than the named two.
    t.version = to_int16(leading_number(version_text)).value_or(0);
    t.Txt_logdate = h.logdate.left(8);

    const auto number = [](int v) { return QString::number(v); };
    // Rule A: every family has it from version `since` on; the two named ones always.
    const auto rule_a = [&](int since, const QString& value) {
        // Example: QRT52 at version 100 still shows Txt_ialmlevel1, while another family shows it
        // at 113 and reads NA at 112.
        return !named_family && t.version < since ? na : value;
    };
    // Rule B: only VexLo, and QRT52 from version `since` on.
    const auto rule_b = [&](int since, const QString& value) {
        // Example: QRT52 at version 105 shows Txt_alminhibit but reads NA for Txt_dcalarmpercent
        // (from 106); families other than the named two always read NA.
        return t.family == vexlo || (t.family == qrt52 && t.version >= since) ? value : na;
    };

    if (h.enginetype == 4)
        t.txt_engine_typ = QStringLiteral("4 stroke");
    else if (h.enginetype == 2)
        t.txt_engine_typ = QStringLiteral("2 stroke");
    if (h.cylconf == 4)
        t.txt_engine_anord = QStringLiteral("in-line");
    else if (h.cylconf == 2)
        t.txt_engine_anord = QStringLiteral("V-cylinder");
    t.txt_num_cyl = number(h.numzyl);
    t.txt_nendehzahl = number(h.ratedspeed);
    t.txt_overspeed = number(h.overspeed);
    t.txt_alarmlevel = number(h.alarmlevel);
    t.Txt_prealarmlevel = number(h.prealarmlevel);
    t.Txt_ialmlevel1 = rule_a(113, number(h.ialarmlevel1));
    t.Txt_ialmlevel2 = rule_a(113, number(h.ialarmlevel2));
    t.txt_ialmrpm = rule_a(113, number(h.ialmrpm));
    t.txt_aimp_del = rule_a(114, number(h.ialarmdelay));
    t.txt_aimp_len = rule_a(114, number(h.ialarmlen));
    t.txt_aimp_level = rule_a(114, number(h.ialarmlevel));
    t.txt_impoffset = rule_a(114, number(h.impoffset));
    t.txt_Eva_ver = rule_a(108, h.fwvers);
    t.Txt_theff_cnt = rule_b(104, number(h.theff_cnt));
    t.Txt_theff_alm = rule_b(104, number(h.theff_alm));
    t.Txt_alminhibit =
        rule_b(105, h.alminhibit_time == 0 ? QStringLiteral("off / disabled") : number(h.alminhibit_time));
    t.Txt_eva_snr = rule_b(105, h.evasnr.isEmpty() ? QStringLiteral("inactive") : h.evasnr);
    t.Txt_dcalarmpercent = rule_b(106, number(h.dcalarmpercent));

    // Slots beyond NUMZYL (clamped to 0..24) read NA, so a negative NUMZYL makes all 24 read NA.
    const int filled = drawn_cylinders(h.numzyl);
    for (int i = 0; i < 24; ++i) {
        const auto k = std::size_t(i);
        t.lbl_zundfolge[k] = t.lbl_zuendw[k] = number_text(i + 1);
        t.Text_zundfolge[k] = i < filled ? h.firingorder[k] : na;
        t.Text_zuendw[k] = i < filled ? number(h.firingangle[k]) : na;
    }
    return t;
}

}  // namespace lumetrix
