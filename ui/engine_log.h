// CEngineLog: the lines engines print besides their answers (MESSAGE,
// DEBUG, their error output), on their way to the window's log pane.
//
// Add() may be called from any thread (an engine's session calls its event
// sink on the move runner's worker); Take() hands the lines gathered so
// far to the user-interface thread, which shows them. It holds at most
// max_lines lines of at most max_line_length characters: past that the
// oldest go, and the next Take() starts with a line saying how many, so an
// engine that floods its output can never make the window grow without
// bound. Thread-safe.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include <QString>

class CEngineLog {
public:
    static constexpr std::size_t max_lines = 1000;
    static constexpr std::size_t max_line_length = 300;

    void Add(const QString& prefix, const std::string& text);
    std::vector<QString> Take();

private:
    std::mutex m_lock;
    std::deque<QString> m_lines;
    std::size_t m_dropped = 0;
};
