#pragma once

#include <QPainterPath>
#include <QPolygonF>

#include <initializer_list>

// The few shapes every drawing of ours is made of, given by corners, centres and radii.
namespace pelmo::art {

inline QPainterPath rect(double x0, double y0, double x1, double y1) {
    QPainterPath p;
    p.addRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)));
    return p;
}

inline QPainterPath ellipse(double cx, double cy, double rx, double ry) {
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), rx, ry);
    return p;
}

inline QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(points)));
    p.closeSubpath();
    return p;
}

inline QPainterPath polyline(std::initializer_list<QPointF> points) {
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(points)));
    return p;
}

}  // namespace pelmo::art
