// Barcodes of the report pages, drawn by libzint as vector bars scaled to
// the item's rectangle.

#include "ReportPages.h"

#include <QPainter>

#include <zint.h>

namespace report {

bool drawBarcode(QPainter &p, const QRectF &rect, const QString &typeAndData)
{
    const int colon = int(typeAndData.indexOf(u':'));
    const QString type = typeAndData.left(colon);
    const QByteArray data = typeAndData.mid(colon + 1).trimmed().toUtf8();
    if (data.isEmpty())
        return false;
    zint_symbol *s = ZBarcode_Create();
    if (!s)
        return false;
    s->symbology = type == u"ean13" ? BARCODE_EANX : type == u"qr" ? BARCODE_QRCODE : BARCODE_CODE128;
    s->show_hrt = 0;
    s->input_mode = UNICODE_MODE;
    if (s->symbology == BARCODE_QRCODE)
        s->option_1 = 2; // error correction M: read from paper, creased or smudged
    bool ok = false;
    if (ZBarcode_Encode_and_Buffer_Vector(s, reinterpret_cast<const unsigned char *>(data.constData()),
                                          int(data.size()), 0)
            < ZINT_ERROR
        && s->vector && s->vector->width > 0 && s->vector->height > 0) {
        // Keep the quiet zones: scale the whole symbol, bars only in black.
        const double sx = rect.width() / s->vector->width;
        const double sy = type == u"qr" ? sx : rect.height() / s->vector->height;
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        for (zint_vector_rect *r = s->vector->rectangles; r; r = r->next)
            if (r->colour == -1 || r->colour == 7)
                p.drawRect(QRectF(rect.left() + r->x * sx, rect.top() + r->y * sy, r->width * sx, r->height * sy));
        p.restore();
        ok = true;
    }
    ZBarcode_Delete(s);
    return ok;
}

} // namespace report
