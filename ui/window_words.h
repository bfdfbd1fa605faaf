// The game model's and the file reader's texts in the window's own words.
//
// The model and vornak-cli name the sides by their stored names ("krestik",
// "nolik") and cells as "(x;y)"; the window says Cross and Naught and
// "(x, y)" everywhere else, so its messages say so too. Only whole words
// and cells are changed; everything else of the text stays.
//
// A pure function; safe on any thread.
#pragma once

#include <QString>

QString WindowWords(const QString& text);
