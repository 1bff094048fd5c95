#include "layoutinspector.h"

#include <QColor>
#include <QJSValue>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <vector>

// What the check calls a fault, on the items a person can see:
//
// Seen: an item is looked at only when it and its ancestors are visible, its
// opacity (times its ancestors') is above zero, a text's colour is not fully
// transparent, a list view that reuses delegates has handed it out, some of it lies inside every
// clipping ancestor and the window, and no opaque rectangle drawn after it
// hides all of it. Invisible items, faded-out pages, pages parked beside the
// window and text under a full-screen card are therefore left alone.
//
// Cut: the painted text (its content box, placed by its alignment and
// padding) must lie inside the window and inside every clipping ancestor,
// its own clip included. Elided text fits its box by construction, so it
// passes. Inside a Flickable (ListView, GridView, Flickable) the view's own
// clip and the window may cut content, since it scrolls; clips set inside
// the scrolled content still count.
//
// Overflow: a text that is not elided may not be wider than its own box, and
// the painted text must lie inside the nearest ancestor that draws a box (a
// Rectangle with a colour, a gradient or a border) or is a cell of a
// scrolling view: a label running out of its button, tile, card or list cell.
//
// Overlap: two seen texts must not share pixels unless an opaque rectangle
// drawn between them covers the shared part (a card over a page, a header
// over a scrolled list). Line boxes are trimmed by a fifth of a line at the
// top and bottom, where fonts keep their leading, not ink.
//
// Colour: a text's colour (its alpha times its opacity, blended over the
// background) and the background's most frequent colour in the text's box on
// screen must differ by a contrast ratio of at least 1.45: white on white is
// 1, white on the design's yellow 1.38 (hard to read), an orange pin on an
// empty map 1.49 (plain to see). Icons are pictures of one colour on
// transparency (the tinted glyphs): their colour is compared with the
// screen's pixels where the picture is transparent. A text or icon partly
// under an opaque card or under a mask is not compared: the screen around it
// is the card's, or tinted by the mask.
//
// Slack: a pixel and a half everywhere, and a quarter of a line vertically,
// since a line box is taller than its letters.

namespace {

constexpr qreal kSlack = 1.5;
constexpr qreal kMinContrast = 1.45;
const QRectF kEverywhere(-1e7, -1e7, 2e7, 2e7);

enum class Kind { Other, Text, Input, Image, Rectangle };

Kind kindOf(const QQuickItem *item)
{
    if (item->inherits("QQuickText"))
        return Kind::Text;
    if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
        return Kind::Input;
    if (item->inherits("QQuickImage"))
        return Kind::Image;
    if (item->inherits("QQuickRectangle"))
        return Kind::Rectangle;
    return Kind::Other;
}

bool contains(const QRectF &outer, const QRectF &inner, qreal slackX, qreal slackY)
{
    return inner.left() >= outer.left() - slackX && inner.right() <= outer.right() + slackX &&
           inner.top() >= outer.top() - slackY && inner.bottom() <= outer.bottom() + slackY;
}

qreal luminance(const QColor &c)
{
    auto channel = [](qreal v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

qreal contrast(const QColor &a, const QColor &b)
{
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor blend(const QColor &over, qreal alpha, const QColor &under)
{
    alpha = std::clamp(alpha, 0.0, 1.0);
    return QColor::fromRgbF(over.redF() * alpha + under.redF() * (1 - alpha),
                            over.greenF() * alpha + under.greenF() * (1 - alpha),
                            over.blueF() * alpha + under.blueF() * (1 - alpha));
}

// The most frequent colour among the samples (by 4-bit buckets), averaged
// over its bucket.
QColor dominant(const std::vector<QRgb> &samples)
{
    if (samples.empty())
        return QColor();
    QHash<int, int> counts;
    for (QRgb p : samples)
        ++counts[((qRed(p) >> 4) << 8) | ((qGreen(p) >> 4) << 4) | (qBlue(p) >> 4)];
    int best = 0;
    int bestCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    }
    long r = 0, g = 0, b = 0, n = 0;
    for (QRgb p : samples) {
        if ((((qRed(p) >> 4) << 8) | ((qGreen(p) >> 4) << 4) | (qBlue(p) >> 4)) == best) {
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
            ++n;
        }
    }
    return QColor(int(r / n), int(g / n), int(b / n));
}

QColor screenColour(const QImage &frame, qreal ratio, const QRectF &rect)
{
    std::vector<QRgb> samples;
    const int stepsX = std::clamp(int(rect.width()), 1, 48);
    const int stepsY = std::clamp(int(rect.height()), 1, 24);
    for (int j = 0; j < stepsY; ++j) {
        for (int i = 0; i < stepsX; ++i) {
            const int x = int((rect.left() + (i + 0.5) * rect.width() / stepsX) * ratio);
            const int y = int((rect.top() + (j + 0.5) * rect.height() / stepsY) * ratio);
            if (frame.valid(x, y))
                samples.push_back(frame.pixel(x, y));
        }
    }
    return dominant(samples);
}

QString fileOf(const QQuickItem *item)
{
    const QQmlContext *context = qmlContext(item);
    return context ? context->baseUrl().fileName() : QString();
}

QString describe(const QQuickItem *item)
{
    QString type = QString::fromLatin1(item->metaObject()->className());
    type = type.section(QLatin1String("_QML"), 0, 0).remove(QLatin1String("QQuick"));
    QString text = item->property("text").toString().simplified();
    if (text.size() > 40)
        text = text.left(40) + QStringLiteral("…");
    QString name = item->objectName();
    for (const QQuickItem *up = item->parentItem(); name.isEmpty() && up; up = up->parentItem()) {
        if (!up->objectName().isEmpty())
            name = QStringLiteral("in ") + up->objectName();
    }
    QString out = type;
    if (!text.isEmpty())
        out += QStringLiteral(" \"%1\"").arg(text);
    if (!name.isEmpty())
        out += QStringLiteral(" (%1)").arg(name);
    const QString file = fileOf(item);
    if (!file.isEmpty())
        out += QStringLiteral(" [%1]").arg(file);
    return out;
}

QString rectText(const QRectF &r)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(qRound(r.x()))
        .arg(qRound(r.y()))
        .arg(qRound(r.width()))
        .arg(qRound(r.height()));
}

// The painted text of a Text or text input, in scene coordinates.
QRectF textInk(const QQuickItem *t, qreal *lineHeight)
{
    const qreal w = t->width();
    const qreal h = t->height();
    const qreal cw = t->property("contentWidth").toReal();
    const qreal ch = t->property("contentHeight").toReal();
    const qreal lp = t->property("leftPadding").toReal();
    const qreal rp = t->property("rightPadding").toReal();
    const qreal tp = t->property("topPadding").toReal();
    const qreal bp = t->property("bottomPadding").toReal();
    const int ha = t->property("effectiveHorizontalAlignment").toInt();
    const int va = t->property("verticalAlignment").toInt();
    qreal x = lp;
    if (ha & Qt::AlignRight)
        x = w - rp - cw;
    else if (ha & Qt::AlignHCenter)
        x = lp + (w - lp - rp - cw) / 2;
    qreal y = tp;
    if (va & Qt::AlignBottom)
        y = h - bp - ch;
    else if (va & Qt::AlignVCenter)
        y = tp + (h - tp - bp - ch) / 2;
    const int lines = std::max(1, t->property("lineCount").toInt());
    *lineHeight = ch / lines;
    return t->mapRectToScene(QRectF(x, y, cw, ch));
}

// A list view that reuses its delegates keeps the unused ones as its
// content's children, visible but culled (not drawn). Only the delegates it
// hands out for an index, its section headers, header and footer are shown.
bool isParked(const QQuickItem *item)
{
    const QQuickItem *content = item->parentItem();
    const QQuickItem *view = content ? content->parentItem() : nullptr;
    if (!view || !view->inherits("QQuickItemView") ||
        view->property("contentItem").value<QQuickItem *>() != content)
        return false;
    if (!view->property("reuseItems").toBool())
        return false;
    if (item->metaObject()->indexOfProperty("section") >= 0 ||
        item == view->property("headerItem").value<QQuickItem *>() ||
        item == view->property("footerItem").value<QQuickItem *>() ||
        item == view->property("highlightItem").value<QQuickItem *>())
        return false;
    const int count = view->property("count").toInt();
    for (int i = 0; i < count; ++i) {
        QQuickItem *shown = nullptr;
        QMetaObject::invokeMethod(const_cast<QQuickItem *>(view), "itemAtIndex",
                                  Q_RETURN_ARG(QQuickItem *, shown), Q_ARG(int, i));
        if (shown == item)
            return false;
    }
    return true;
}

} // namespace

QString LayoutFinding::toString() const
{
    return QStringLiteral("%1: %2 — %3").arg(rule, item, detail);
}

struct LayoutInspector::Node
{
    QQuickItem *item = nullptr;
    Kind kind = Kind::Other;
    int paint = 0;
    QRectF rect;       // the item, in scene coordinates
    QRectF clip;       // what the window and clipping ancestors leave visible
    QRectF strictClip; // the clips that may not cut it (none from scrolling views)
    qreal opacity = 1;
    int box = -1; // the nearest ancestor drawing a box, within the same scrolled content
    QRectF ink;   // texts: the painted text; icons: the painted picture
    QRectF seen;  // the part of ink inside clip
    QRectF cover; // opaque rectangles: what they surely hide (round corners left out)
    QRectF veil;  // translucent rectangles (masks): what they tint
    qreal lineHeight = 0;
    bool inFlickable = false;
};

const LayoutInspector::Icon &LayoutInspector::icon(const QString &source)
{
    auto found = m_icons.constFind(source);
    if (found != m_icons.constEnd())
        return *found;
    Icon entry;
    const QUrl url(source);
    QString path;
    if (url.scheme() == QLatin1String("qrc"))
        path = QLatin1Char(':') + url.path();
    else if (url.isLocalFile())
        path = url.toLocalFile();
    QImage image;
    if (!path.isEmpty() && image.load(path)) {
        image = image.convertToFormat(QImage::Format_ARGB32);
        long r = 0, g = 0, b = 0, n = 0, clear = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qAlpha(p) > 200) {
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                    ++n;
                } else if (qAlpha(p) < 10) {
                    ++clear;
                }
            }
        }
        const long total = long(image.width()) * image.height();
        if (n > total / 100 && clear > total / 10) {
            const QColor mean(int(r / n), int(g / n), int(b / n));
            long near = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb p = image.pixel(x, y);
                    if (qAlpha(p) > 200 && std::abs(qRed(p) - mean.red()) +
                                                   std::abs(qGreen(p) - mean.green()) +
                                                   std::abs(qBlue(p) - mean.blue()) <
                                               40)
                        ++near;
                }
            }
            entry.usable = near * 10 >= n * 9;
            entry.colour = mean;
            entry.alpha = image;
        }
    }
    return *m_icons.insert(source, entry);
}

QList<LayoutFinding> LayoutInspector::inspect(QQuickWindow *window, const QImage &frame)
{
    std::vector<Node> nodes;
    int paint = 0;
    const QRectF windowRect(0, 0, window->width(), window->height());

    // Walks the tree in paint order: children by z (stable), those below
    // zero before their parent.
    std::function<void(QQuickItem *, const QRectF &, const QRectF &, qreal, int, bool)> walk =
        [&](QQuickItem *item, const QRectF &clip, const QRectF &strictClip, qreal opacity, int box,
            bool inFlickable) {
            if (!item->isVisible() || isParked(item))
                return;
            opacity *= item->opacity();
            if (opacity < 0.01)
                return;
            QList<QQuickItem *> children = item->childItems();
            std::stable_sort(children.begin(), children.end(),
                             [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });

            Node node;
            node.item = item;
            node.kind = kindOf(item);
            node.rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            node.clip = clip;
            node.strictClip = strictClip;
            node.opacity = opacity;
            node.box = box;
            node.inFlickable = inFlickable;

            QRectF childClip = clip;
            QRectF childStrict = strictClip;
            if (item->clip()) {
                childClip &= node.rect;
                childStrict &= node.rect;
            }
            const bool flickable = item->inherits("QQuickFlickable");
            if (flickable)
                childStrict = kEverywhere;
            int childBox = flickable ? -1 : box;
            // A cell of a scrolling view (its content's child) bounds its texts.
            const QQuickItem *up = item->parentItem();
            const QQuickItem *view = up ? up->parentItem() : nullptr;
            const bool cell = view && view->inherits("QQuickFlickable") &&
                              view->property("contentItem").value<QQuickItem *>() == up &&
                              node.rect.width() > 0 && node.rect.height() > 0;
            bool drawsBox = false;
            if (node.kind == Kind::Rectangle && node.rect.width() > 0 && node.rect.height() > 0) {
                const QColor colour = item->property("color").value<QColor>();
                const QJSValue gradient = item->property("gradient").value<QJSValue>();
                const bool hasGradient = !gradient.isUndefined() && !gradient.isNull();
                const QObject *border = item->property("border").value<QObject *>();
                const bool hasBorder = border && border->property("width").toReal() > 0 &&
                                       border->property("color").value<QColor>().alpha() > 0;
                drawsBox = colour.alpha() > 0 || hasGradient || hasBorder;
                if (colour.alpha() == 255 && !hasGradient && opacity > 0.99) {
                    const qreal inset = item->property("radius").toReal() * 0.3;
                    node.cover = node.rect.adjusted(inset, inset, -inset, -inset) & clip;
                } else if (colour.alpha() > 0 || hasGradient) {
                    node.veil = node.rect & clip;
                }
            }

            auto visitChildren = [&](bool below, int self) {
                const int parentBox = drawsBox || cell ? self : childBox;
                for (QQuickItem *child : children) {
                    if ((child->z() < 0) == below)
                        walk(child, childClip, childStrict, opacity, parentBox,
                             inFlickable || flickable);
                }
            };
            // Nodes below their parent are drawn first; the parent's index
            // is known before walking them.
            const int self = int(nodes.size());
            nodes.push_back(node);
            visitChildren(true, self);
            nodes[self].paint = paint++;
            visitChildren(false, self);
        };
    walk(window->contentItem(), windowRect, windowRect, 1, -1, false);
    // Children drawn below their parent got lower numbers already; sort the
    // covers by paint order for the searches below.
    std::vector<int> covers;
    for (int i = 0; i < int(nodes.size()); ++i) {
        if (!nodes[i].cover.isEmpty())
            covers.push_back(i);
    }
    std::sort(covers.begin(), covers.end(),
              [&](int a, int b) { return nodes[a].paint < nodes[b].paint; });
    std::vector<int> veils;
    for (int i = 0; i < int(nodes.size()); ++i) {
        if (!nodes[i].veil.isEmpty())
            veils.push_back(i);
    }
    // Something drawn later over part of the area: a card, or a mask tinting it.
    auto coveredPartly = [&](int after, const QRectF &area) {
        for (const std::vector<int> *list : {&covers, &veils}) {
            for (int c : *list) {
                const QRectF shared = (nodes[c].cover | nodes[c].veil) & area;
                if (nodes[c].paint > after && shared.width() > 1 && shared.height() > 1)
                    return true;
            }
        }
        return false;
    };
    auto coveredBetween = [&](int after, int before, const QRectF &area) {
        for (int c : covers) {
            const Node &n = nodes[c];
            if (n.paint <= after)
                continue;
            if (n.paint >= before)
                break;
            if (contains(n.cover, area, 0, 0))
                return true;
        }
        return false;
    };

    const qreal ratio = window->width() > 0 ? frame.width() / qreal(window->width()) : 1;
    QList<LayoutFinding> findings;
    std::vector<int> texts;

    for (int i = 0; i < int(nodes.size()); ++i) {
        Node &n = nodes[i];
        QQuickItem *item = n.item;
        if (n.kind == Kind::Text || n.kind == Kind::Input) {
            // Empty, or drawn transparent on purpose (a field showing a mask instead).
            if (item->property("text").toString().trimmed().isEmpty() ||
                item->property("color").value<QColor>().alpha() == 0)
                continue;
            n.ink = textInk(item, &n.lineHeight);
            if (n.kind == Kind::Input)
                n.ink &= n.rect;
            const QRectF clip = item->clip() ? (n.clip & n.rect) : n.clip;
            n.seen = n.ink & clip;
            // A sliver of a line's leading shows no letters.
            const qreal leading = n.lineHeight / 5;
            const QRectF letters = n.ink.adjusted(0, leading, 0, -leading) & clip;
            if (letters.width() < 1 || letters.height() < 1 ||
                coveredBetween(n.paint, INT_MAX, n.seen))
                continue;
            texts.push_back(i);
            if (n.kind == Kind::Text) {
                const QRectF strict = item->clip() ? (n.strictClip & n.rect) : n.strictClip;
                const qreal slackY = std::max(kSlack, n.lineHeight / 4);
                const bool elided = item->property("elide").toInt() != Qt::ElideNone;
                if (!contains(strict, n.ink, kSlack, slackY))
                    findings.append({QStringLiteral("cut"), describe(item),
                                     QStringLiteral("text at %1, visible only within %2")
                                         .arg(rectText(n.ink), rectText(strict & kEverywhere))});
                else if (!elided && n.ink.width() > n.rect.width() + kSlack)
                    findings.append({QStringLiteral("overflow"), describe(item),
                                     QStringLiteral("text %1 wide in a box %2 wide, not elided")
                                         .arg(qRound(n.ink.width()))
                                         .arg(qRound(n.rect.width()))});
                else if (n.box >= 0 && !contains(nodes[n.box].rect, n.ink, kSlack, slackY))
                    findings.append({QStringLiteral("overflow"), describe(item),
                                     QStringLiteral("text at %1 runs out of %2 at %3")
                                         .arg(rectText(n.ink), describe(nodes[n.box].item),
                                              rectText(nodes[n.box].rect))});
            }
            // Under a card or sheet, the screen around the text is the card's.
            if (coveredPartly(n.paint, n.seen))
                continue;
            const QColor background = screenColour(frame, ratio, n.seen);
            const QColor colour = item->property("color").value<QColor>();
            if (background.isValid()) {
                const QColor drawn = blend(colour, colour.alphaF() * n.opacity, background);
                const qreal ratioSeen = contrast(drawn, background);
                if (ratioSeen < kMinContrast)
                    findings.append({QStringLiteral("colour"), describe(item),
                                     QStringLiteral("text %1 on %2 (contrast %3)")
                                         .arg(colour.name(), background.name())
                                         .arg(ratioSeen, 0, 'f', 2)});
            }
        } else if (n.kind == Kind::Image) {
            if (item->property("status").toInt() != 1 || item->rotation() != 0)
                continue;
            const Icon &picture = icon(item->property("source").toUrl().toString());
            if (!picture.usable)
                continue;
            const int fill = item->property("fillMode").toInt();
            QRectF painted(0, 0, item->width(), item->height());
            if (fill == 1) { // PreserveAspectFit, centred
                const qreal pw = item->property("paintedWidth").toReal();
                const qreal ph = item->property("paintedHeight").toReal();
                painted = QRectF((item->width() - pw) / 2, (item->height() - ph) / 2, pw, ph);
            } else if (fill != 0) { // only Stretch and PreserveAspectFit map simply
                continue;
            }
            n.ink = item->mapRectToScene(painted);
            n.seen = n.ink & n.clip;
            if (n.seen.width() < 4 || n.seen.height() < 4 || coveredPartly(n.paint, n.seen))
                continue;
            std::vector<QRgb> around;
            const QImage &alpha = picture.alpha;
            for (int j = 0; j < 24; ++j) {
                for (int k = 0; k < 24; ++k) {
                    const qreal fx = (k + 0.5) / 24;
                    const qreal fy = (j + 0.5) / 24;
                    const QPointF scene(n.ink.left() + fx * n.ink.width(),
                                        n.ink.top() + fy * n.ink.height());
                    if (!n.seen.contains(scene))
                        continue;
                    if (qAlpha(alpha.pixel(int(fx * alpha.width()), int(fy * alpha.height()))) >=
                        10)
                        continue;
                    const int x = int(scene.x() * ratio);
                    const int y = int(scene.y() * ratio);
                    if (frame.valid(x, y))
                        around.push_back(frame.pixel(x, y));
                }
            }
            if (around.size() < 20)
                continue;
            const QColor background = dominant(around);
            const QColor drawn = blend(picture.colour, n.opacity, background);
            const qreal ratioSeen = contrast(drawn, background);
            if (ratioSeen < kMinContrast)
                findings.append({QStringLiteral("colour"), describe(item),
                                 QStringLiteral("icon %1 (%2) on %3 (contrast %4)")
                                     .arg(item->property("source").toUrl().fileName(),
                                          picture.colour.name(), background.name())
                                     .arg(ratioSeen, 0, 'f', 2)});
        }
    }

    // Overlaps, between texts seen on screen.
    for (size_t a = 0; a < texts.size(); ++a) {
        const Node &first = nodes[texts[a]];
        const qreal trimA = first.lineHeight / 5;
        const QRectF inkA = first.seen.adjusted(1, trimA, -1, -trimA);
        for (size_t b = a + 1; b < texts.size(); ++b) {
            const Node &second = nodes[texts[b]];
            const qreal trimB = second.lineHeight / 5;
            const QRectF shared = inkA & second.seen.adjusted(1, trimB, -1, -trimB);
            if (shared.width() <= 1 || shared.height() <= 1)
                continue;
            const Node &lower = first.paint < second.paint ? first : second;
            const Node &upper = first.paint < second.paint ? second : first;
            if (coveredBetween(lower.paint, upper.paint, shared))
                continue;
            findings.append(
                {QStringLiteral("overlap"), describe(upper.item),
                 QStringLiteral("shares %1 with %2").arg(rectText(shared), describe(lower.item))});
        }
    }
    return findings;
}
