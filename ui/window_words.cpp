/*
 * Runs three pattern replacements in turn over a copy of the text, with patterns built once, on
 * the first call.
 */
#include "ui/window_words.h"

#include <QRegularExpression>

QString WindowWords(const QString& text) {
    static const QRegularExpression cell(QStringLiteral("\\((-?\\d+);(-?\\d+)\\)"));
    static const QRegularExpression cross(QStringLiteral("\\bkrestik\\b"));
    static const QRegularExpression naught(QStringLiteral("\\bnolik\\b"));
    QString words = text;
    // The captured numbers keep their signs: "(3;-1)" becomes "(3, -1)".
    words.replace(cell, QStringLiteral("(\\1, \\2)"));
    words.replace(cross, QStringLiteral("Cross"));
    words.replace(naught, QStringLiteral("Naught"));
    return words;
}
