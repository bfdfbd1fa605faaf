// CStatistics: the games a human finished against each computer player,
// won and lost, kept in the file "statistics.ini" of the data folder
// (app_folders.h) so that they last from one run to the next.
//
// An opponent is named as the side choosers name it ("computer",
// "strong 5"). Every call reads the file afresh and every change writes it
// at once, so two windows open at the same time both count. A count in the
// file that is no whole number from 0 to max_count (a file edited by hand,
// damaged) is read as 0 and told by Problems(), naming the file, the
// opponent and the value; the next change writes it anew. A file that
// cannot be written is told by the answer of Count() and Reset().
//
// User-interface thread only.
#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

struct opponent_record_t {
    QString opponent;
    std::uint64_t won = 0;
    std::uint64_t lost = 0;
};

class CStatistics {
public:
    static constexpr std::uint64_t max_count = 1000000000;
    static constexpr const char* file_name = "statistics.ini";

    // The file in `folder`; an empty folder keeps nothing.
    explicit CStatistics(QString folder);

    QString File() const { return m_file; }
    // The records of `opponents`, in that order, as the file holds them now.
    std::vector<opponent_record_t> Records(const QStringList& opponents);
    // A game against `opponent` won or lost by the human; false, with
    // Error() telling why, when it could not be kept.
    bool Count(const QString& opponent, bool human_won);
    // Every count back to 0.
    bool Reset();
    // The values of the last read that were not counts, in plain words.
    const QStringList& Problems() const { return m_problems; }
    const QString& Error() const { return m_error; }

private:
    std::uint64_t Read(const class QSettings& file, const QString& opponent, const char* what);

    QString m_file;
    QStringList m_problems;
    QString m_error;
};
