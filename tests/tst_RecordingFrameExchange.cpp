#include "RecordingFrameExchange.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// What the reader got: the picture's bytes.
std::vector<uchar> readNewest(RecordingFrameExchange &pictures)
{
    std::vector<uchar> got;
    pictures.readNewest([&](const uchar *data, int length) { got.assign(data, data + length); });
    return got;
}

} // namespace

class tst_RecordingFrameExchange : public QObject
{
    Q_OBJECT

private slots:
    void openPublishAndClose()
    {
        RecordingFrameExchange pictures;
        QVERIFY(!pictures.wantsPictures());
        QVERIFY(pictures.open(640 * 360 * 4));
        QVERIFY(!pictures.wantsPictures()); // not before the preview has shown a frame
        pictures.notePreviewFrame();
        QVERIFY(pictures.wantsPictures());
        QVERIFY(readNewest(pictures).empty());

        const std::vector<uchar> first(100, 1);
        const std::vector<uchar> second(3000, 2);
        const unsigned before = pictures.serial();
        QVERIFY(pictures.publish(first.data(), int(first.size())));
        QVERIFY(pictures.publish(second.data(), int(second.size())));
        QCOMPARE(pictures.serial(), before + 2);
        QVERIFY(readNewest(pictures) == second);
        QVERIFY(readNewest(pictures) == second); // read again until a newer one comes

        const std::vector<uchar> tooLarge(640 * 360 * 4 + 1, 3);
        QVERIFY(!pictures.publish(tooLarge.data(), int(tooLarge.size())));
        QVERIFY(readNewest(pictures) == second);

        pictures.close();
        QVERIFY(!pictures.isOpen());
        QVERIFY(!pictures.wantsPictures());
        QVERIFY(readNewest(pictures).empty());
        // A size whose bytes do not fit an int is refused.
        QVERIFY(!pictures.open(qint64(50000) * 50000 * 4));
        QVERIFY(!pictures.isOpen());
    }

    // The reader takes every picture whole, however the writer races it:
    // picture n starts with n, its other bytes are n % 251 and its length
    // follows from n, so a picture written over while read shows. Every
    // fourth read dawdles in the middle of its copy, as a recording element
    // starved of the processor does, while the writer publishes on.
    void readerGetsWholePicturesOnly()
    {
        const auto lengthOf = [](int n) { return 1000 + (n % 7) * 20000; };
        RecordingFrameExchange pictures;
        QVERIFY(pictures.open(1 << 20));
        std::atomic<bool> done{false};
        std::thread writer([&] {
            std::vector<uchar> picture;
            for (int n = 1; n <= 3000; ++n) {
                picture.assign(size_t(lengthOf(n)), uchar(n % 251));
                std::memcpy(picture.data(), &n, sizeof n);
                pictures.publish(picture.data(), int(picture.size()));
                // Each delayed read outlasts several pictures.
                if (n % 50 == 0)
                    std::this_thread::yield();
            }
            done = true;
        });
        int torn = 0;
        int reads = 0;
        int overtaken = 0; // delayed reads during which two or more pictures came
        while (!done) {
            pictures.readNewest([&](const uchar *data, int length) {
                const unsigned before = pictures.serial();
                if (++reads % 4 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(500));
                int n = 0;
                std::memcpy(&n, data, sizeof n);
                bool whole = length == lengthOf(n);
                for (int i = int(sizeof n); whole && i < length; ++i)
                    whole = data[i] == uchar(n % 251);
                torn += whole ? 0 : 1;
                overtaken += pictures.serial() - before >= 2 ? 1 : 0;
            });
        }
        writer.join();
        QCOMPARE(torn, 0);
        QVERIFY(reads > 0);
        // The delays did let the writer lap the reader: the race was run.
        QVERIFY(overtaken > 0);
    }
};

QTEST_GUILESS_MAIN(tst_RecordingFrameExchange)
#include "tst_RecordingFrameExchange.moc"
