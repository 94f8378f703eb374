// Picture parameters read from file names as clips are really named: what each name states,
// and the numbers (years, takes, folders, out-of-range sizes) that must not pass for a size,
// a rate or a colour matrix.

#include "stated/filenameparams.h"
#include "layout/yuvlayout.h"

#include <QtTest>

class TestStatedParams : public QObject
{
    Q_OBJECT

private slots:
    void ReadsWhatTheNameStates_data();
    void ReadsWhatTheNameStates();
};

// "1920x1080, 50 fps, YUV 420 10-bit, BT.709, limited range", leaving out what is not
// stated; a width without its height shows as "1920x0".
static QString Described(const StatedParams &Params)
{
    QStringList Parts;
    if (Params.Width || Params.Height)
        Parts << QStringLiteral("%1x%2").arg(Params.Width.value_or(0)).arg(Params.Height.value_or(0));
    if (Params.FPS)
        Parts << QStringLiteral("%1 fps").arg(*Params.FPS);
    if (Params.Format) {
        const int Code = *Params.Format;
        Parts << (Code >= 0 && Code < YUVFormatCount ? QString::fromLatin1(Layouts[Code].Name)
                                                     : QStringLiteral("code %1").arg(Code));
    }
    if (Params.Matrix) {
        switch (*Params.Matrix) {
        case ColourMatrix::BT601:
            Parts << QStringLiteral("BT.601");
            break;
        case ColourMatrix::BT709:
            Parts << QStringLiteral("BT.709");
            break;
        case ColourMatrix::BT2020:
            Parts << QStringLiteral("BT.2020");
            break;
        }
    }
    if (Params.Range)
        Parts << (*Params.Range == ColourRange::Full ? QStringLiteral("full range") : QStringLiteral("limited range"));
    return Parts.join(QStringLiteral(", "));
}

void TestStatedParams::ReadsWhatTheNameStates_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Stated");

    auto Row = [](const QString &Name, const char *Stated) {
        QTest::newRow(Name.toUtf8().constData()) << Name << QString::fromLatin1(Stated);
    };

    // Size, rate and layout as test sequences and captures carry them.
    Row("BasketballDrive_1920x1080_50.yuv", "1920x1080, 50 fps");
    Row("Kimono1_1920x1080_24_10bit_420.yuv", "1920x1080, 24 fps, YUV 420 10-bit");
    Row("RaceHorses_416x240_30.yuv", "416x240, 30 fps");
    Row("Tango2_3840x2160_60fps_10bit_420.yuv", "3840x2160, 60 fps, YUV 420 10-bit");
    Row("Campfire_3840x2160_30fps_bt709_420_videoRange.yuv", "3840x2160, 30 fps, YUV 420, BT.709");
    Row("capture_uyvy_720x576_25fps.yuv", "720x576, 25 fps, UYVY");
    Row("test_1280x720_nv12.yuv", "1280x720, NV12");
    Row("cam_yuy2_640x480.yuv", "640x480, YUYV");
    Row("grey_400_64x64.yuv", "64x64, YUV 400");
    Row("out_1920x1080_yuv420p10le.yuv", "1920x1080, YUV 420 10-bit");
    Row("CLIP_1920X1080_YUV422P.YUV", "1920x1080, YUV 422");
    Row("clip_640X480.yuv", "640x480");
    Row(QStringLiteral("clip_640\u00D7480.yuv"), "640x480");
    Row("BQTerrace1920x1080p60.yuv", "1920x1080, 60 fps");
    Row("Jockey_1920x1080@120Hz.yuv", "1920x1080, 120 fps");
    Row("stream_1920x1080@60.yuv", "1920x1080, 60 fps");

    // Named sizes, and the rate after their p or i: an i counts fields.
    Row("foreman_cif.yuv", "352x288");
    Row("akiyo_qcif.yuv", "176x144");
    Row("mobile_4cif_30fps.yuv", "704x576, 30 fps");
    Row("crowd_run_2160p50.yuv", "3840x2160, 50 fps");
    Row("park_joy_444_720p50.yuv", "1280x720, 50 fps, YUV 444");
    Row("ducks_take_off_1080p50.y4m", "1920x1080, 50 fps");
    Row("news_1080i50.yuv", "1920x1080, 25 fps");
    Row("news_1080i25.yuv", "1920x1080, 25 fps");
    Row("Movie.2019.1080p.yuv", "1920x1080");
    Row("clip_480p30.yuv", "");
    Row("foreman_cif_416x240.yuv", "416x240");

    // Rates written with decimals round to whole frames. The extension states nothing, and
    // a last dot part of digits is no extension.
    Row("clip_1920x1080_59.94fps.yuv", "1920x1080, 60 fps");
    Row("clip_1920x1080_29.97.yuv", "1920x1080, 30 fps");
    Row("clip_1920x1080_23.976", "1920x1080, 24 fps");
    Row("clip_1280x720_420.nv12", "1280x720, YUV 420");

    // Layout spellings, and layouts the player cannot show stated as none rather than as a
    // wrong one.
    Row("a_i420.yuv", "YUV 420");
    Row("a_yuvj444p.yuv", "YUV 444");
    Row("a_yuv422p10.yuv", "YUV 422 10-bit");
    Row("a_422_p10.yuv", "YUV 422 10-bit");
    Row("a_10b.yuv", "YUV 420 10-bit");
    Row("a_nv21.yuv", "NV21");
    Row("a_yuv422_yuyv.yuv", "YUYV");
    Row("a_uyvy422.yuv", "UYVY");
    Row("a_gray.yuv", "YUV 400");
    Row("cam_nv12_10bit_1280x720.yuv", "1280x720");
    Row("a_yuyv_10le.yuv", "");
    Row("a_gray10le.yuv", "YUV 400 10-bit");
    Row("a_yuv420p12le.yuv", "YUV 420 12-bit");
    Row("a_12bit_420.yuv", "YUV 420 12-bit");
    Row("a_yuv444p10be.yuv", "YUV 444 10-bit BE");
    Row("a_yuv411p_10bit.yuv", "");
    Row("a_p010_10bit.yuv", "P010");
    Row("a_352x288_yv12_420.yuv", "352x288, YV12");
    // The later layouts by their names, and their depth and byte order in words of their own.
    Row("cap_1920x1080_p010.yuv", "1920x1080, P010");
    Row("a_p016.yuv", "P016");
    Row("sdi_v210_1280x720.yuv", "1280x720, v210");
    Row("a_yv12.yuv", "YV12");
    Row("a_rgb24.raw", "RGB24");
    Row("a_bgra.raw", "BGRA");
    Row("a_gbrp.raw", "GBR planar");
    Row("a_gbrp10le.raw", "GBR planar 10-bit");
    Row("a_nv24.yuv", "NV24");
    Row("dv_yuv411p.yuv", "YUV 411");
    Row("a_16bit_444.yuv", "YUV 444 16-bit");
    Row("a_422_10bit_be.yuv", "YUV 422 10-bit BE");
    Row("a_420_10bit_le.yuv", "YUV 420 10-bit");
    Row("a_420_12bit_be.yuv", "");
    Row("a_p010_be.yuv", "");
    Row("a_yv12_422.yuv", "");
    Row("a_yuv420p_yv12.yuv", "");
    Row("a_gray16.yuv", "YUV 400 16-bit");
    Row("a_9bit_420.yuv", "");
    Row("take_411_420.yuv", "YUV 420");
    Row("a_yuv420p_nv12.yuv", "");
    Row("a_8bit_10bit_420.yuv", "");

    // Colours, the matrix and the range each on its own, in the spellings in use. A bare 601
    // or 709 is a matrix even where a plain number would be a rate.
    Row("clip_1920x1080_bt709_tv.yuv", "1920x1080, BT.709, limited range");
    Row("a_rec601_pc.yuv", "BT.601, full range");
    Row("a_BT2020_limited_10bit_420.yuv", "YUV 420 10-bit, BT.2020, limited range");
    Row("a_rec2020.yuv", "BT.2020");
    Row("a_BT.709_full.yuv", "BT.709, full range");
    Row("a_bt.2020.yuv", "BT.2020");
    Row("a_Rec_2020_tv.yuv", "BT.2020, limited range");
    Row("a_601_jpeg.yuv", "BT.601, full range");
    Row("clip_1920x1080_709.yuv", "1920x1080, BT.709");
    Row("a_limited.yuv", "limited range");
    Row("a_bt709_709.yuv", "BT.709");
    Row("a_bt709_bt601.yuv", "");
    Row("a_bt709_full_tv.yuv", "BT.709");
    Row("a_pc_jpeg_bt601_601.yuv", "BT.601, full range");
    // A bare 2020 is a year, and colour words run into others are no colour words.
    Row("concert_2020_full.yuv", "full range");
    Row("clip_1920x1080_2020.yuv", "1920x1080");
    Row("a_2020_bt709.yuv", "BT.709");
    Row("hdtv_fullhd_bt7090_pc2.yuv", "");

    // Numbers that state nothing: years, takes, sequence numbers, other fields, folders.
    Row("movie_2019_final.yuv", "");
    Row("out.yuv", "");
    Row("take2_v3_001.yuv", "");
    Row("clip_1920x1080_001.yuv", "1920x1080");
    Row("clip_1920x1080_2019.yuv", "1920x1080");
    Row("ParkScene_1920x1080_420_24.yuv", "1920x1080, YUV 420");
    Row("speed_50_1920x1080.yuv", "1920x1080");
    Row("/data/2019/1280x720/x.yuv", "");
    Row("/data/cif_30fps_nv12/foreman_1080p.yuv", "1920x1080");
    Row("/data/bt709_tv/rec/2020.yuv", "");

    // Sizes the player does not take, digits run into the sides, and two different sizes.
    Row("frame_99999x1080.yuv", "");
    Row("frame_1920x0.yuv", "");
    Row("frame_99999999999999999999x1080_99999999999999999999fps.yuv", "");
    Row("frame_1920x1080_1001fps.yuv", "1920x1080");
    Row("frame_11920x1080.yuv", "11920x1080");
    Row("scaled_3840x2160_to_1920x1080.yuv", "");
}

void TestStatedParams::ReadsWhatTheNameStates()
{
    QFETCH(QString, Name);
    QFETCH(QString, Stated);

    QCOMPARE(Described(ParamsFromFileName(Name)), Stated);
}

QTEST_GUILESS_MAIN(TestStatedParams)
#include "tst_filenameparams.moc"
