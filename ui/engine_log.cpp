/*
 * Queues engine lines under one lock; Add() drops the oldest when full, and Take() empties the
 * queue and restarts the drop count.
 */
#include "ui/engine_log.h"

#include <algorithm>

void CEngineLog::Add(const QString& prefix, const std::string& text) {
    // The limit counts the bytes of `text`; the prefix and the dots come on top.
    QString line = prefix + QString::fromUtf8(text.data(), static_cast<qsizetype>(std::min(text.size(), max_line_length)));
    if (text.size() > max_line_length) line += QStringLiteral("...");
    const std::lock_guard lock(m_lock);
    if (m_lines.size() == max_lines) {
        m_lines.pop_front();
        ++m_dropped;
    }
    m_lines.push_back(std::move(line));
}

std::vector<QString> CEngineLog::Take() {
    const std::lock_guard lock(m_lock);
    std::vector<QString> lines;
    // One more for the line about dropped ones.
    lines.reserve(m_lines.size() + 1);
    if (m_dropped != 0) lines.push_back(QStringLiteral("(%1 earlier lines dropped)").arg(m_dropped));
    m_dropped = 0;
    for (QString& line : m_lines) lines.push_back(std::move(line));
    m_lines.clear();
    return lines;
}
