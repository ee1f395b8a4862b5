/* The two conversions as a plain C program would do them, for whole-process
 * timings beside hygrovia-cli (see the README, "Speed"): the same arithmetic, the
 * numbers written with printf, the wet bulb by the plain march in steps of
 * 0.001 degC.
 *   plain_convert props FILE.TRY   properties of every record at 101.864 kPa
 *   plain_convert try FILE.raw     TRY records from dry bulb and relative humidity
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static double reduced(double t)
{
    const double tau = (t + 273.15) / 647.3, th = 1 - tau, th2 = th * th;
    const double n = -7.691234564 * th - 26.08023696 * th2 - 168.1706546 * th2 * th + 64.23285504 * th2 * th2 -
                     118.9646225 * th2 * th2 * th;
    const double d = 1 + 4.16711732 * th + 20.9750676 * th2;
    return exp((1 / tau) * (n / d) - th / (1e9 * th2 + 6));
}

static double psat(float t) { return 22120 * reduced(t); }

static double dew_point(float T, float pv)
{
    const double target = pv / 22120.0;
    double t = T;
    for (int i = 1; i < 5000; ++i) {
        const double g0 = target - reduced(t), g1 = target - reduced(t + 0.001);
        const double tn = t - g0 / ((g1 - g0) / 0.001);
        const double step = fabs(t - tn);
        t = tn;
        if (step < 1e-7 || isnan(step))
            break;
    }
    return t;
}

static float march(float P, float t, float T, float W)
{
    for (long k = 0; k < 1000000; ++k) {
        t = (float)((double)t + 0.001);
        const float tk = (float)((double)t + 273.15), tau = (float)((double)tk / 647.3), th = (float)(1.0 - tau);
        const double h = th, h2 = h * h;
        const float n = (float)(-7.691234564 * h - 26.08023696 * h2 - 168.1706546 * h2 * h + 64.23285504 * h2 * h2 -
                                118.9646225 * h2 * h2 * h);
        const float d = (float)(1.0 + 4.16711732 * h + 20.9750676 * h2);
        const float q = (float)(h / (1e9 * h2 + 6));
        const float e = (float)exp((1.0 / tau) * ((double)n / d) - q);
        const float ps = (float)((double)e * 22120);
        const float ws = (float)(0.62198 * ps / ((double)P - ps));
        const float wc = (float)(((2501 - 2.381 * t) * ws - ((double)T - t)) / (2501 + 1.805 * T - 4.186 * t));
        if ((float)((double)wc - W) > 0)
            return t;
    }
    return NAN;
}

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    FILE* in = fopen(argv[2], "r");
    if (!in)
        return 1;
    const float P = (float)(101.86425 * exp(-0.000124087 * 0));
    char line[256];
    int month = 1, day = 1, hour = 0;
    static const int days[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (strcmp(argv[1], "props") == 0)
        printf("  TBS   TBU    UR    TO         W    P_SAT  P_vapor  Entalpia  Vol_esp  Data\n");
    while (fgets(line, sizeof line, in)) {
        float T, Tw;
        if (strcmp(argv[1], "props") == 0) {
            char a[4] = {0}, b[4] = {0};
            memcpy(a, line + 5, 3);
            memcpy(b, line + 8, 3);
            T = (float)(atof(a) * 0.1);
            Tw = (float)(atof(b) * 0.1);
            const float pwb = (float)psat(Tw);
            const float wswb = (float)(pwb / ((double)P - pwb) * 0.62198);
            const float w = (float)(((2501 - 2.381 * Tw) * wswb - ((double)T - Tw)) / (2501 + 1.805 * T - 4.186 * Tw));
            const float pvw = (float)((double)w * P / (w + 0.62198));
            const float ps = (float)psat(T);
            const float phi = (float)((double)pvw / ps);
            const float pv = (float)((double)ps * phi);
            const float td = (float)dew_point(T, pv);
            const float W = (float)((double)pv / ((double)P - pv) * 0.62198);
            const float h = (float)(T + (1.805 * T + 2501) * W);
            const float v = (float)((T + 273.15) * 287.055 * (1.6078 * W + 1) / (P * 1000.0));
            printf("%4.2f %4.2f %4.2f %4.2f %.6f %.6f %.6f %.6f %.6f %d %d %d\n", T, Tw, phi * 100.0, td, W * 1000.0,
                   ps, pv, h, v, month, day, hour);
        } else {
            float db, rh;
            if (sscanf(line, "%f %f", &db, &rh) != 2)
                break;
            T = (float)(db * 0.1);
            const float phi = (float)(rh * 0.01);
            const float ps = (float)psat(T);
            const float pv = (float)((double)ps * phi);
            const float td = (float)dew_point(T, pv);
            const float W = (float)((double)pv / ((double)P - pv) * 0.62198);
            Tw = march(P, td, T, W);
            if (Tw > T)
                Tw = T;
            printf("82599%3.0f%3.0f 22 90 2110112  0     .     .      .       .                59%2d%2d%2d\n",
                   T * 10.0, Tw * 10.0, month, day, hour);
        }
        if (++hour > 23) {
            hour = 0;
            if (++day > days[month]) {
                day = 1;
                ++month;
            }
        }
    }
    fclose(in);
    return 0;
}
