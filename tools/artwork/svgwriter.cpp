/*
 * Turns a list of shapes into SVG text in one pass, translating each outline element by element
 * from Qt's path form. Gradient definitions and path elements are gathered in two strings, so that
 * the definitions can stand ahead of the paths that refer to them by id. Shapes are written in
 * list order, which is also SVG's painting order: later shapes cover earlier ones.
 */
#include "svgwriter.h"

#include <QLinearGradient>
#include <QString>

namespace {

// QString::number ignores the user's locale, so the decimal separator is a dot, as SVG requires.
// Six significant digits are kept: a third becomes 0.333333.
QString Number(qreal Value)
{
    return QString::number(Value, 'g', 6);
}

QString Point(qreal X, qreal Y)
{
    return Number(X) + ' ' + Number(Y);
}

// Path data; a subpath that returns to its start is closed with Z, so that its stroke
// joins there as Qt's does instead of ending in two caps.
QString PathData(const QPainterPath &Path)
{
    QString Data;
    QPointF Start;
    // Last is the index of the subpath's final element. It is -1 at the first move, when there is
    // no subpath to close yet. After a curve it is the curve's end point, since that is the last
    // of its three elements.
    const auto CloseIfBack = [&](int Last) {
        if (Last >= 0 && QPointF(Path.elementAt(Last)) == Start)
            Data += " Z";
    };
    for (int I = 0; I < Path.elementCount(); ++I) {
        const QPainterPath::Element E = Path.elementAt(I);
        if (E.isMoveTo()) {
            CloseIfBack(I - 1);
            Start = E;
            Data += (Data.isEmpty() ? "M " : " M ") + Point(E.x, E.y);
        } else if (E.isLineTo()) {
            Data += " L " + Point(E.x, E.y);
        } else if (E.isCurveTo()) {
            // A curve is its first control point followed by two data elements.
            const QPainterPath::Element C2 = Path.elementAt(I + 1);
            const QPainterPath::Element End = Path.elementAt(I + 2);
            Data += " C " + Point(E.x, E.y) + ' ' + Point(C2.x, C2.y) + ' ' + Point(End.x, End.y);
            // Skips the two data elements just read; the loop's own step then goes on to the next
            // real element.
            I += 2;
        }
    }
    CloseIfBack(Path.elementCount() - 1);
    return Data;
}

QString LineJoin(Qt::PenJoinStyle Join)
{
    switch (Join) {
    case Qt::RoundJoin:
        return "round";
    case Qt::BevelJoin:
        return "bevel";
    default:
        return "miter";
    }
}

} // namespace

QByteArray EncodeSvg(const std::vector<ArtShape> &Shapes, int Side)
{
    QString Gradients;
    QString Paths;
    int GradientCount = 0;
    for (const ArtShape &Shape : Shapes) {
        QString Fill = Shape.Fill.color().name();
        if (Shape.Fill.style() == Qt::LinearGradientPattern) {
            // The style test above is what makes this downcast valid. Ids count up from shade1, so
            // they are unique within the document.
            const auto *Shade = static_cast<const QLinearGradient *>(Shape.Fill.gradient());
            const QString Id = "shade" + QString::number(++GradientCount);
            Gradients += "    <linearGradient id=\"" + Id + "\" gradientUnits=\"userSpaceOnUse\" x1=\""
                         + Number(Shade->start().x()) + "\" y1=\"" + Number(Shade->start().y())
                         + "\" x2=\"" + Number(Shade->finalStop().x()) + "\" y2=\""
                         + Number(Shade->finalStop().y()) + "\">\n";
            for (const QGradientStop &Stop : Shade->stops())
                Gradients += "      <stop offset=\"" + Number(Stop.first) + "\" stop-color=\""
                             + Stop.second.name() + "\"/>\n";
            Gradients += "    </linearGradient>\n";
            Fill = "url(#" + Id + ")";
        }
        Paths += "  <path d=\"" + PathData(Shape.Outline) + "\" fill=\"" + Fill + '"';
        // Odd-even filling has to be named because SVG fills by the nonzero rule by default, which
        // matches Qt's winding fill.
        if (Shape.Outline.fillRule() == Qt::OddEvenFill)
            Paths += " fill-rule=\"evenodd\"";
        if (Shape.Edge.style() != Qt::NoPen)
            Paths += " stroke=\"" + Shape.Edge.color().name() + "\" stroke-width=\""
                     + Number(Shape.Edge.widthF()) + "\" stroke-linejoin=\""
                     + LineJoin(Shape.Edge.joinStyle()) + '"';
        Paths += "/>\n";
    }

    const QString Size = QString::number(Side);
    QString Svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Size + "\" height=\"" + Size
                  + "\" viewBox=\"0 0 " + Size + ' ' + Size + "\">\n";
    if (!Gradients.isEmpty())
        Svg += "  <defs>\n" + Gradients + "  </defs>\n";
    Svg += Paths + "</svg>\n";
    return Svg.toUtf8();
}
