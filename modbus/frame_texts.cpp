/*
 * Turns frames into log text. append_hex writes two upper-case hex digits per byte into an
 * existing string, the TX dump is built on it, and the RX and TX header lines are plain
 * concatenations.
 */
#include "modbus/frame_texts.h"

namespace lumetrix {

void append_hex(QString& text, std::span<const std::uint8_t> bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    // The string grows once and is filled through its data pointer; bytes {0x0A, 0xFF} append
    // "0AFF".
    const qsizetype at = text.size();
    text.resize(at + 2 * static_cast<qsizetype>(bytes.size()));
    QChar* out = text.data() + at;
    for (const std::uint8_t b : bytes) {
        *out++ = QLatin1Char(digits[b >> 4]);
        *out++ = QLatin1Char(digits[b & 0x0F]);
    }
}

QString tx_dump_line(std::span<const std::uint8_t> bytes)
{
    QString line;
    // Room for the four-character prefix and every digit, so the append never has to regrow.
    line.reserve(4 + 2 * static_cast<qsizetype>(bytes.size()));
    line += QLatin1String("TX: ");
    append_hex(line, bytes);
    return line;
}

QString rx_line(const QString& peer, const QString& request_id)
{
    return QLatin1String("RX: ") + peer + QLatin1String(" (") + request_id + QLatin1Char(')');
}

QString tx_line(const QString& peer, const QString& request_id)
{
    return QLatin1String("TX: ") + peer + QLatin1String(" (") + request_id + QLatin1Char(')');
}

}  // namespace lumetrix
