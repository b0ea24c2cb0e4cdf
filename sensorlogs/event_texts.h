#pragma once
// The Zentor viewer's event lines: the event-code texts appended to Txt_event
// and the "#"-lines of its two append files.
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace lumetrix {

// The text of an event code; nullopt for codes without one. Sensor events
// read "Sensor " + the sensor number + their suffix.
std::optional<QString> zentor_event_text(std::int16_t code, std::int16_t sensnr);

// Txt_event keeps at most this many characters (CR LF counting two) before a
// line is appended.
constexpr int event_text_keep = 60000;

// SetEventtext on the text of Txt_event: keeps the last 60000 characters,
// then appends "mm-dd-yyyy hh:mm:ss " + the event text + CR LF for a known
// code. Returns the new text; the caller puts the caret at its end.
QString set_event_text(const QString& text, std::int16_t code, std::int16_t sensnr, const QDateTime& now);

// One line of SetInfotext / SetEvtInfotext: "#" + date + " " + time + " " +
// text + CR LF.
QString info_line(const QString& text, const QDateTime& now);

// The messages when an append file cannot be written (titled with the
// program's name); after it the operation stays off.
QString info_file_failure(bool event_file);

}  // namespace lumetrix
