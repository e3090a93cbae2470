#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

namespace tarvelo {

// The result memo of the map window: a free-text box, wrapped at its width, to
// which each measurement is added as one line.
class MemoBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoBox(QWidget* parent = nullptr);

    // Adds `line` as a new last line, after whatever the user typed. A memo whose
    // text ends in a line break takes it on that empty last line, so no blank
    // line appears between the two.
    void addLine(const QString& line);

    // The memo's lines as the box shows them: a text line wrapped over several
    // rows counts as those rows (each keeps the blank at which it was wrapped),
    // and the empty row after a final line break is not a line.
    QStringList lines() const;

    // A measurement as one memo line: area first, then the slope angle, taken
    // as they stand in their boxes.
    static QString recordLine(const QString& area, const QString& angle);
};

} // namespace tarvelo
