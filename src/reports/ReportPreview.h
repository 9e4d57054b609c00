#pragma once
// The modal preview of a prepared report: page thumbnails and the outline
// (each page by its first line), the page at a zoom (100 % to start with,
// fit width, whole page, percent), page navigation, find, print, export
// (PDF, PNG per page, text, HTML, ODT, CSV), the number of copies, the page
// set-up (paper, orientation, margins) and the designer on the template,
// both preparing the report again, and a prepared report saved to a file
// and opened from one.

#include <QDialog>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QScrollArea;
class QSpinBox;
class QToolBar;
class QTreeWidget;
class Report;

namespace report {
class ReportPages;
}

// One page drawn at a zoom, with the found items marked.
class ReportPageView : public QWidget {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget *parent = nullptr);
    void setPages(std::shared_ptr<const report::ReportPages> pages);
    void setPage(int page);
    int page() const { return m_page; }
    // Pixels per dot.
    void setScale(double scale);
    double scale() const { return m_scale; }
    void setMarked(const QList<int> &items);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::shared_ptr<const report::ReportPages> m_pages;
    int m_page = 0;
    double m_scale = 0.3;
    QList<int> m_marked;
};

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(Report &report, QWidget *parent = nullptr);
    ~ReportPreview() override;

    int currentPage() const;
    void goToPage(int page);
    // "fit width", "fit page" or a percent.
    enum class Zoom { FitWidth, FitPage, Percent };
    void setZoom(Zoom zoom, int percent = 100);
    double scale() const;
    // The next page (from the current one) whose text holds `text`; false
    // when none (a message says so).
    bool find(const QString &text);
    // Exports by format name: "pdf", "png", "txt", "html", "odt", "csv".
    bool exportAs(const QString &format);
    void print();
    // Prepares the report again on this paper and these margins (mm).
    bool applyPageSetup(const QString &paper, bool landscape, double left, double top, double right, double bottom);
    // The page set-up dialog; false when cancelled.
    bool pageSetup();
    // Opens the designer on the template, then prepares the report again.
    void editTemplate();
    // Saves the prepared report into a file; opens one in a preview of its
    // own (printing it marks no document). False when cancelled or failed.
    bool savePrepared();
    bool openPrepared();

    QToolBar *toolBar() const { return m_bar; }
    QTreeWidget *outline() const { return m_outline; }
    QListView *thumbnails() const { return m_thumbs; }
    ReportPageView *pageView() const { return m_view; }
    QSpinBox *copiesBox() const { return m_copies; }
    QComboBox *zoomBox() const { return m_zoom; }
    QLineEdit *findEdit() const { return m_find; }

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    void applyZoom();
    void showPage(int page);
    // Shows the report's (new) pages.
    void attachPages();
    bool reprepare();

    Report &m_report;
    std::shared_ptr<const report::ReportPages> m_pages;
    QToolBar *m_bar;
    QListView *m_thumbs;
    QTreeWidget *m_outline;
    QScrollArea *m_scroll;
    ReportPageView *m_view;
    QComboBox *m_zoom;
    QSpinBox *m_pageBox;
    QLabel *m_pageCount;
    QLineEdit *m_find;
    QSpinBox *m_copies;
    Zoom m_zoomKind = Zoom::Percent;
    int m_percent = 100;
    int m_findItem = -1;
};
