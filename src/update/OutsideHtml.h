#pragma once

#include <QString>

// Small rewrites of HTML that came from outside (web notices, release notes)
// before the HTML viewer lays it out. They look only at tags and text and
// leave everything else, entities, comments and style sheets, as it came.
namespace OutsideHtml {

// The longest run of characters without a break opportunity that the text
// keeps.
constexpr int kLongestRun = 32;

// Gives every longer run a break opportunity (a zero-width space) after each
// kLongestRun characters. Qt lays out a line of one unbroken word in time
// that grows with the square of the word's length, so a long word would
// stall the program.
QString WithBreakOpportunities(const QString& html);

// Gives each table the full width and each row a class the viewer's style
// sheet can select, as it understands no structural pseudo-classes: the
// first row of a table is "heading", the others "odd" and "even" counted
// from it, and the first cell of each other row is a "label".
QString WithTableClasses(const QString& html);

} // namespace OutsideHtml
