// One notched end of a banner; `mirrored` puts the notch on the right.
import QtQuick

Canvas {
    id: wing

    property bool mirrored: false
    property color topColor
    property color midColor
    property color bottomColor
    property color borderColor

    onTopColorChanged: requestPaint()
    onMidColorChanged: requestPaint()
    onBottomColorChanged: requestPaint()
    onBorderColorChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const line = Math.max(1, 0.07 * height)
        const w = width - line
        const h = height - line
        const o = line / 2
        const notch = mirrored ? 0.58 * w : 0.42 * w
        ctx.beginPath()
        if (!mirrored) {
            ctx.moveTo(o + w, o)
            ctx.lineTo(o, o)
            ctx.lineTo(o + notch, o + h / 2)
            ctx.lineTo(o, o + h)
            ctx.lineTo(o + w, o + h)
        } else {
            ctx.moveTo(o, o)
            ctx.lineTo(o + w, o)
            ctx.lineTo(o + notch, o + h / 2)
            ctx.lineTo(o + w, o + h)
            ctx.lineTo(o, o + h)
        }
        ctx.closePath()
        const g = ctx.createLinearGradient(0, 0, 0, height)
        g.addColorStop(0, topColor)
        g.addColorStop(0.4, midColor)
        g.addColorStop(1, bottomColor)
        ctx.fillStyle = g
        ctx.fill()
        ctx.lineJoin = "round"
        ctx.lineWidth = line
        ctx.strokeStyle = borderColor
        ctx.stroke()
    }
}
