#pragma once
// The template editor ("Змінити шаблон", "Створити шаблон"): the template's
// source with highlighting and line numbers, a tree of its bands, the report
// datasets with their fields and the script functions with their
// declarations (a double click inserts), a live preview over the current data
// redrawn shortly after typing stops, errors shown at their line, save and
// save as.

#include <QDialog>
#include <QPlainTextEdit>

class QLabel;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class Report;
class ReportPageView;

class ReportSourceEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ReportSourceEdit(QWidget *parent = nullptr);
    int numberAreaWidth() const;
    void paintNumbers(QPaintEvent *event);
    // Marks the line (1-based; 0 clears).
    void markLine(int line);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_numbers;
};

class ReportEditor : public QDialog {
    Q_OBJECT
public:
    // Edits the report's template file, or a new one when it has none.
    explicit ReportEditor(Report &report, QWidget *parent = nullptr);

    static QString emptyTemplate();

    ReportSourceEdit *source() const { return m_source; }
    QTreeWidget *bands() const { return m_bands; }
    QTreeWidget *datasets() const { return m_data; }
    QTreeWidget *functions() const { return m_functions; }
    ReportPageView *preview() const { return m_preview; }
    QLabel *errorLabel() const { return m_error; }
    const QString &path() const { return m_path; }
    // The error of the last preview ("" when it drew); its line.
    int errorLine() const { return m_errorLine; }

    // Redraws the preview from the source now.
    void refresh();
    bool save();
    bool saveAs();

private:
    void insertText(QTreeWidgetItem *item);
    void fillBands();
    bool writeTo(const QString &path);

    Report &m_report;
    QString m_path;
    ReportSourceEdit *m_source;
    QTreeWidget *m_bands;
    QTreeWidget *m_data;
    QTreeWidget *m_functions;
    ReportPageView *m_preview;
    QLabel *m_error;
    QTimer *m_timer;
    int m_errorLine = 0;
};
