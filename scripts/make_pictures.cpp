// Draws the main window's picture (150 x 106, 256 colours) and the program
// icon (32 x 32, 16 colours): a small psychrometric chart with hours marked.
//
//   g++ -std=c++20 -fPIC make_pictures.cpp $(pkg-config --cflags --libs Qt6Gui) -o make_pictures
//   ./make_pictures ../src/app/pictures
//
// The results are committed; the program does not run this.

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

// Magnus saturation pressure over water, kPa: close enough for a picture.
double SaturationKPa(double t) { return 0.61094 * std::exp(17.625 * t / (t + 243.04)); }

// Humidity ratio, g/kg, at 101.325 kPa.
double HumidityGPerKg(double t, double rh)
{
    const double pv = rh * SaturationKPa(t);
    return 622.0 * pv / (101.325 - pv);
}

struct Frame {
    QRectF area;
    double tMin, tMax, wMax;
    QPointF At(double t, double w) const
    {
        return {area.left() + (t - tMin) / (tMax - tMin) * area.width(), area.bottom() - w / wMax * area.height()};
    }
};

QPainterPath Curve(const Frame& f, double rh, double tFrom, double tTo)
{
    QPainterPath path;
    bool first = true;
    for (double t = tFrom; t <= tTo + 1e-9; t += 0.25) {
        const double w = HumidityGPerKg(t, rh);
        if (w > f.wMax) {
            // End exactly on the top edge.
            double lo = t - 0.25, hi = t;
            for (int i = 0; i < 30; ++i) {
                const double mid = (lo + hi) / 2;
                (HumidityGPerKg(mid, rh) > f.wMax ? hi : lo) = mid;
            }
            path.lineTo(f.At(lo, f.wMax));
            break;
        }
        if (first)
            path.moveTo(f.At(t, w));
        else
            path.lineTo(f.At(t, w));
        first = false;
    }
    return path;
}

// The hours of a warm humid year, drawn from a fixed seed.
template <class Mark>
void Hours(int count, Mark mark)
{
    std::mt19937 random(1997);
    std::normal_distribution<double> temperature(22.0, 5.5);
    std::uniform_real_distribution<double> humidity(0.45, 0.95);
    for (int i = 0; i < count; ++i) {
        const double t = temperature(random);
        const double rh = humidity(random) - std::max(0.0, (t - 24) * 0.03);
        mark(t, rh);
    }
}

// The most frequent colours of the image, every pixel mapped to the nearest
// of them without dithering, so that flat areas stay flat.
QImage ToPalette(const QImage& image, int colours)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QList<QPair<int, QRgb>> byCount;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        byCount.append({it.value(), it.key()});
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QList<QRgb> palette;
    for (const auto& entry : byCount) {
        if (palette.size() == colours)
            break;
        palette.append(entry.second);
    }
    QImage indexed(image.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            int best = 0;
            int bestDistance = INT32_MAX;
            for (int i = 0; i < palette.size(); ++i) {
                const int dr = qRed(c) - qRed(palette[i]);
                const int dg = qGreen(c) - qGreen(palette[i]);
                const int db = qBlue(c) - qBlue(palette[i]);
                const int d = dr * dr + dg * dg + db * db;
                if (d < bestDistance) {
                    bestDistance = d;
                    best = i;
                }
            }
            indexed.setPixel(x, y, static_cast<uint>(best));
        }
    return indexed;
}

QImage Picture()
{
    QImage image(150, 106, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    const Frame f{QRectF(6.5, 6.5, 131, 92), -5, 45, 30};
    p.fillRect(f.area, Qt::white);

    // Dry-bulb and humidity grid.
    p.setPen(QPen(QColor(200, 215, 235), 1));
    for (double t = 0; t <= 45; t += 5)
        p.drawLine(f.At(t, 0), f.At(t, std::min(f.wMax, HumidityGPerKg(t, 1.0))));
    for (double w = 5; w < 30; w += 5) {
        double t = -5;
        while (HumidityGPerKg(t, 1.0) < w)
            t += 0.05;
        p.drawLine(f.At(t, w), f.At(45, w));
    }
    // Relative humidity lines.
    p.setPen(QPen(QColor(120, 160, 220), 1));
    for (double rh = 0.2; rh < 0.95; rh += 0.2)
        p.drawPath(Curve(f, rh, -5, 45));

    // The hours.
    Hours(260, [&](double t, double rh) {
        const QPointF at = f.At(t, HumidityGPerKg(t, rh));
        if (f.area.contains(at)) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 30, 30));
            p.drawEllipse(at, 1.3, 1.3);
        }
    });

    // Saturation line and the frame over everything.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 170), 2));
    p.drawPath(Curve(f, 1.0, -5, 45));
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.drawRect(f.area);
    for (double t = -5; t <= 45; t += 5)
        p.drawLine(f.At(t, 0), f.At(t, 0) + QPointF(0, 3));
    for (double w = 0; w <= 30; w += 5)
        p.drawLine(f.At(45, w), f.At(45, w) + QPointF(3, 0));
    p.end();

    return ToPalette(image, 256);
}

QImage Icon()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);

    p.setPen(QColor(0, 0, 0));
    p.setBrush(Qt::white);
    p.drawRect(1, 1, 29, 29);
    const Frame f{QRectF(4, 4, 24, 24), -5, 45, 30};
    p.setPen(QColor(192, 192, 192));
    for (double t = 5; t < 45; t += 10)
        p.drawLine(f.At(t, 0), f.At(t, std::min(f.wMax, HumidityGPerKg(t, 1.0))));
    p.setPen(QPen(QColor(0, 0, 255), 1));
    p.drawPath(Curve(f, 0.5, -5, 45));
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.drawPath(Curve(f, 1.0, -5, 45));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 0, 0));
    Hours(14, [&](double t, double rh) {
        const QPointF at = f.At(t, HumidityGPerKg(t, rh));
        if (f.area.adjusted(1, 1, -1, -1).contains(at))
            p.drawRect(QRectF(std::floor(at.x()), std::floor(at.y()), 2, 2));
    });
    p.setPen(QColor(0, 128, 0));
    p.drawLine(3, 28, 28, 28);
    p.drawLine(28, 3, 28, 28);
    p.end();

    // 16 colours: the classic 16-colour palette, black giving way to
    // transparency.
    const QList<QRgb> palette = {qRgba(0, 0, 0, 0), qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),
                                 qRgb(128, 128, 0), qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128),
                                 qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0),  qRgb(0, 255, 0),
                                 qRgb(0, 0, 255),   qRgb(255, 0, 255),   qRgb(0, 255, 255), qRgb(255, 255, 255)};
    QImage indexed(32, 32, QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb c = image.pixel(x, y);
            int best = 0;
            if (qAlpha(c) >= 128) {
                int bestDistance = INT32_MAX;
                for (int i = 1; i < palette.size(); ++i) {
                    const int dr = qRed(c) - qRed(palette[i]);
                    const int dg = qGreen(c) - qGreen(palette[i]);
                    const int db = qBlue(c) - qBlue(palette[i]);
                    const int d = dr * dr + dg * dg + db * db;
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = i;
                    }
                }
            }
            indexed.setPixel(x, y, static_cast<uint>(best));
        }
    return indexed;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QImage picture = Picture();
    const QImage icon = Icon();
    const bool ok = picture.save(dir + "/hygrovia.bmp", "BMP") && icon.save(dir + "/hygrovia.png", "PNG");
    std::printf("picture %d colours, icon %d colours\n", static_cast<int>(picture.colorCount()),
                static_cast<int>(icon.colorCount()));
    return ok ? 0 : 1;
}
