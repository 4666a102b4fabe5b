// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MeterBar.h"

#include <QAccessible>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionProgressBar>

void MeterBar::showLevel(int level)
{
    if (level == shownLevel)
        return;
    if (!unpainted.isEmpty())
        repaint(unpainted);
    const int before = litWidth(shownLevel);
    shownLevel = level;
    if (QAccessible::isActive()) {
        // The bar's own repaint on every visible change is held back: only the stretch that changed is painted,
        // with the next paint of the window. (setUpdatesEnabled(true) would ask for a paint of the whole bar.)
        setAttribute(Qt::WA_UpdatesDisabled, true);
        setValue(maximum() - level);
        setAttribute(Qt::WA_UpdatesDisabled, false);
    }
    const int after = litWidth(shownLevel);
    unpainted = QRect(qMin(before, after), 0, qAbs(after - before), height());
    update(unpainted);
}

int MeterBar::litWidth(int forLevel)
{
    if (contentsSize != size()) {
        QStyleOptionProgressBar option;
        initStyleOption(&option);
        contents = style()->subElementRect(QStyle::SE_ProgressBarContents, &option, this);
        contentsSize = size();
    }
    const qint64 range = qint64(maximum()) - minimum();
    const double darkFraction = range > 0 ? double(qint64(maximum()) - forLevel - minimum()) / range : 0;
    return contents.right() + 1 - int(contents.width() * darkFraction);
}

void MeterBar::paintEvent(QPaintEvent *event)
{
    const qreal ratio = devicePixelRatioF();
    if (lit.isNull() || lit.size() != size() * ratio || !qFuzzyCompare(lit.devicePixelRatioF(), ratio))
        drawPictures();
    const int edge = litWidth(shownLevel);
    QPainter painter(this);
    auto copy = [&](const QPixmap &picture, const QRect &part) {
        const QRect area = part & event->rect();
        if (area.isEmpty())
            return;
        const QRectF source(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio);
        painter.drawPixmap(QRectF(area), picture, source);
    };
    copy(lit, QRect(0, 0, edge, height()));
    copy(dark, QRect(edge, 0, width() - edge, height()));
    paintMarks(painter);
    unpainted = QRect();
}

void MeterBar::setMarks(const QList<Mark> &shown)
{
    levelMarks = shown;
    update();
}

// Painted over whatever stretch of the bar is painted, so that a level passing a mark never wipes it out.
void MeterBar::paintMarks(QPainter &painter)
{
    for (const Mark &mark : levelMarks) {
        QPen pen(Qt::black, 2, mark.dashed ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap);
        if (mark.dashed)
            pen.setDashPattern({1.5, 1.5});
        painter.setPen(pen);
        const qreal x = litWidth(mark.level);
        painter.drawLine(QPointF(x, contents.top()), QPointF(x, contents.bottom() + 1));
    }
}

void MeterBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::EnabledChange) {
        lit = dark = QPixmap();
        contentsSize = QSize();
    }
    QProgressBar::changeEvent(event);
}

void MeterBar::drawPictures()
{
    const qreal ratio = devicePixelRatioF();
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    auto picture = [&](int atValue) {
        QPixmap pixmap(size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        // A new pixmap's pixels are undefined; cleared, they let the background show where the
        // style draws nothing.
        pixmap.fill(Qt::transparent);
        option.progress = atValue;
        QPainter painter(&pixmap);
        style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
        return pixmap;
    };
    // The value runs backwards, so its minimum is the full level.
    lit = picture(minimum());
    dark = picture(maximum());
}
