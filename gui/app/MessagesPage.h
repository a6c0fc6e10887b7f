// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Messages" page: what the runs had to tell, one line per cause (time, file, severity,
// message), filterable by severity, copied or saved as text, cleared with the results table. The
// grouping, the tally and the filter are the core's MessageList; this page draws it.
#include <QString>
#include <QWidget>

#include "run/MessageList.h"

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace quorvane::gui {

class MessagesPage : public QWidget {
    Q_OBJECT
  public:
    enum Column { kTime = 0, kFile, kSeverity, kMessage, kColumns };

    explicit MessagesPage(QWidget* parent = nullptr);

    // Takes a message reported now; the list is drawn again once the window gets to it.
    MessageList::Added Add(const RunMessage& message);
    // A processing run begins or ends (the tally counts the messages of the last run).
    void BeginRun();
    void EndRun();

    const MessageList& Messages() const { return messages_; }
    SeverityFilter Filter() const;
    // The lines the filter shows, one message a line (as Copy and Save write them).
    QString ShownText() const;
    // Writes every message, one a line, to path (replacing the file); false when it cannot.
    bool SaveTo(const QString& path) const;
    // Draws the list now (it is otherwise drawn when the window gets to it).
    void Refresh();

    QCheckBox* ShowErrors = nullptr;
    QCheckBox* ShowWarnings = nullptr;
    QCheckBox* ShowNotes = nullptr;
    QTreeWidget* List = nullptr;
    QPushButton* CopyMessages = nullptr;
    QPushButton* SaveMessages = nullptr;

  signals:
    // The list was drawn again: the tally (Messages().Tally()) may have changed.
    void TallyChanged();

  public slots:
    // Empties the page with the results table.
    void Clear();
    // The selected lines, or all lines shown when none is selected, to the clipboard.
    void CopyClick();
    // Asks for a file and writes the lines shown into it.
    void SaveClick();

  private:
    void ScheduleRefresh();

    MessageList messages_;
    bool refreshPending_ = false;
};

}  // namespace quorvane::gui
