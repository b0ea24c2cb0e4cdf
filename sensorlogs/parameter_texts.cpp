/*
 * Turns an evaluator_parameters record into the strings the two parameter windows show, and hands
 * out each window's static field layout. The layout tables list a caption, box name, column and
 * top for each field. The text functions return their strings in that same order, so box i of a
 * window takes element i. Numbers are formatted by QString::number. The second main alarm level
 * instead shows "OFF" when it equals its system's off value.
 */
#include "sensorlogs/parameter_texts.h"

namespace lumetrix {

namespace {

// The left column comes first, with tops stepping by 360 twips from 480; the right column starts
// again at 1560. The order must match the array built in rudlex_parameter_texts.
constexpr parameter_field rudlex_fields[rudlex_parameter_count] = {
    {"Evaluator ID Code", "txt_idcode", false, 480},
    {"Evaluator Version", "txt_Eva_ver", false, 840},
    {"Evaluator serial number", "Txt_eva_snr", false, 1200},
    {"No. connected sensors", "Txt_eva_nrsens", false, 1560},
    {"Main Alarmlevel", "Txt_almlevel", false, 1920},
    {"Pre Alarmlevel", "Txt_prealarmlevel", false, 2280},
    {"Temp. Main Alarmlevel", "Txt_talmlevel", false, 2640},
    {"Temp. Pre Alarmlevel", "Txt_talmplevel", false, 3000},
    {"Digits for TRS dirty error", "Txt_trsdirty", false, 3360},
    {"Hysteresis TRS dirty", "Txt_trshyst", false, 3720},
    {"Max. increase of opacity", "Txt_opalimit", false, 4080},
    {"Temp. Main Alarmlevel2", "Txt_talmlevel2", false, 4440},
    {"Temp. Pre Alarmlevel2", "Txt_talmplevel2", false, 4800},
    {"Main Alarmlevel2", "Txt_malarmlevel2", true, 1560},
    {"Sensor No. Alarm2", "Txt_alm2sensor", true, 1920},
    {"Enable COT Temp.Diff measurement", "Txt_td_ena", true, 2280},
    {"First sensor Temp.Diff. measurement", "Txt_td_ssens", true, 2640},
    {"Number of sensors Temp.Diff. measurement", "Txt_td_nsens", true, 3000},
    {"Alarmlevel Temp.Diff. measurement", "Txt_td_alarmlevel", true, 3360},
    {"Pre Alarmlevel Temp.Diff. measurement", "Txt_td_palarmlevel", true, 3720},
    {"Enable Temp.Diff measurement for alarm", "Txt_td_almena", true, 4080},
    {"Temp.Diff.  Alarm inhibit temperature", "Txt_td_talminh", true, 4440},
};

// Five left-column fields and four right-column ones, with tops stepping by 360 from 360. Here
// alm2sensor comes before malarmlevel2, the reverse of the Rudlex order, and view.boxes follows
// this order.
constexpr parameter_field zentor_fields[zentor_parameter_count] = {
    {"No. connected sensors", "Txt_eva_nrsens", false, 360},  {"Main Alarmlevel", "Txt_almlevel", false, 720},
    {"Pre Alarmlevel", "Txt_prealarmlevel", false, 1080},     {"Temp. Main Alarmlevel", "Txt_talmlevel", false, 1440},
    {"Temp. Pre Alarmlevel", "Txt_talmplevel", false, 1800},  {"Sensor No. Alarm2", "Txt_alm2sensor", true, 360},
    {"Main Alarmlevel2", "Txt_malarmlevel2", true, 720},      {"Temp. Main Alarmlevel2", "Txt_talmlevel2", true, 1080},
    {"Temp. Pre Alarmlevel2", "Txt_talmplevel2", true, 1440},
};

QString number(std::int16_t v)
{
    // Plain decimal with a minus sign for negatives and no padding.
    return QString::number(v);
}
// The second main alarm level is switched off by a value of its own, which
// the two systems chose differently.
QString alarm2(std::int16_t v, std::int16_t off)
{
    // The Rudlex window passes 100, so 100 shows "OFF" and 99 shows "99". The Zentor window passes
    // 0.
    return v == off ? QStringLiteral("OFF") : number(v);
}

}  // namespace

std::span<const parameter_field, rudlex_parameter_count> rudlex_parameter_fields()
{
    return rudlex_fields;
}
std::span<const parameter_field, zentor_parameter_count> zentor_parameter_fields()
{
    return zentor_fields;
}

std::array<QString, rudlex_parameter_count> rudlex_parameter_blank_texts()
{
    std::array<QString, rudlex_parameter_count> texts;
    // Only the ID box gets the eight blanks; every other entry is an empty, default-constructed
    // QString.
    texts[0] = QString(8, QLatin1Char(' '));
    return texts;
}

std::optional<std::array<QString, rudlex_parameter_count>> rudlex_parameter_texts(const evaluator_parameters& eva)
{
    // No texts come back for a record without eva_para_valid, so the caller leaves its boxes
    // untouched.
    if (!eva.eva_para_valid)
        return std::nullopt;
    // The first three entries are the record's strings copied as they are. Entry 13, the second
    // main alarm level, uses 100 as its off value.
    return std::array<QString, rudlex_parameter_count>{
        eva.eva_idcode,
        eva.eva_ver,
        eva.eva_snr,
        number(eva.eva_nrsens),
        number(eva.almlevel),
        number(eva.prealarmlevel),
        number(eva.talmlevel),
        number(eva.talmplevel),
        number(eva.trsdirty),
        number(eva.trshyst),
        number(eva.opalimit),
        number(eva.talmlevel2),
        number(eva.talmplevel2),
        alarm2(eva.malarmlevel2, 100),
        number(eva.alm2sensor),
        number(eva.td_ena),
        number(eva.td_ssens),
        number(eva.td_nsens),
        number(eva.td_alarmlevel),
        number(eva.td_palarmlevel),
        number(eva.td_almena),
        number(eva.td_talminh),
    };
}

zentor_parameter_view zentor_parameter_texts(const evaluator_parameters& eva)
{
    zentor_parameter_view view;
    // The system line depends on an exact match of the ID code; any other code, empty included,
    // gives "Unknown System" in the other colour. The font size keeps its default of 16.
    if (eva.eva_idcode == QLatin1String("07K19")) {
        view.system_line = QStringLiteral("Harvel Zentor System");
        view.system_colour = 0xFF;
    } else {
        view.system_line = QStringLiteral("Unknown System");
        view.system_colour = 0xFF0000;
    }
    view.version = eva.eva_ver;
    // The ID and serial number are shown with their label text in front.
    view.id = QStringLiteral("ID: ") + eva.eva_idcode;
    view.serial = QStringLiteral("Serial No.: ") + eva.eva_snr;
    // Same order as zentor_fields. Here the second main alarm level reads "OFF" at 0.
    view.boxes = {number(eva.eva_nrsens),      number(eva.almlevel),   number(eva.prealarmlevel),
                  number(eva.talmlevel),       number(eva.talmplevel), number(eva.alm2sensor),
                  alarm2(eva.malarmlevel2, 0), number(eva.talmlevel2), number(eva.talmplevel2)};
    return view;
}

}  // namespace lumetrix
