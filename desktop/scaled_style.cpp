// A proxy of the program's style with indicator sizes scaled by one factor.
#include "desktop/scaled_style.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <algorithm>
#include <cmath>
#include <map>

namespace desktop {

namespace {

class ScaledStyle : public QProxyStyle {
  public:
    explicit ScaledStyle(double factor)
        : QProxyStyle(QStyleFactory::create("Fusion")), factor_(factor) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int v = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
            case PM_ExclusiveIndicatorWidth:
            case PM_ExclusiveIndicatorHeight:
            case PM_IndicatorWidth:
            case PM_IndicatorHeight:
            case PM_RadioButtonLabelSpacing:
            case PM_CheckBoxLabelSpacing:
                return std::max(1, static_cast<int>(std::lround(v * factor_)));
            default:
                return v;
        }
    }

  private:
    double factor_;
};

}  // namespace

QStyle* styleForScale(double factor) {
    if (factor == 1.0) return QApplication::style();
    // Never destroyed: widgets may outlive any owner but the program. The map
    // lives on the heap too, so the styles stay reachable to the very end.
    static auto* const styles = new std::map<double, QStyle*>;
    QStyle*& s = (*styles)[factor];
    if (!s) s = new ScaledStyle(factor);
    return s;
}

}  // namespace desktop
