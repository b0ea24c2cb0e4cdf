#pragma once
// The texts a frame gives the server window's list: its hex dumps and the RX and
// TX lines. The list that holds them is list_log.
#include <QString>
#include <cstdint>
#include <span>

namespace lumetrix {

// A received frame: "RX: " and two upper-case hex digits per byte; after
// every 36th byte a new line begins with ">". The current line always ends
// the dump, so 36 bytes give a second line that holds only ">".
template <class Sink>
void rx_dump_lines(std::span<const std::uint8_t> bytes, Sink&& add_line);

// A reply: "TX: " and its bytes in hex, on one line.
QString tx_dump_line(std::span<const std::uint8_t> bytes);

// "RX: <peer> (<request id>)" and its TX twin.
QString rx_line(const QString& peer, const QString& request_id);
QString tx_line(const QString& peer, const QString& request_id);

// Appends two upper-case hex digits per byte.
void append_hex(QString& text, std::span<const std::uint8_t> bytes);

constexpr std::size_t dump_bytes_per_line = 36;

template <class Sink>
void rx_dump_lines(std::span<const std::uint8_t> bytes, Sink&& add_line)
{
    QString line = QStringLiteral("RX: ");
    while (bytes.size() >= dump_bytes_per_line) {
        append_hex(line, bytes.first(dump_bytes_per_line));
        add_line(std::move(line));
        line = QStringLiteral(">");
        bytes = bytes.subspan(dump_bytes_per_line);
    }
    append_hex(line, bytes);
    add_line(std::move(line));
}

}  // namespace lumetrix
