/*
 * Checks how a capture device is found and chosen, from raw names and descriptors up to the log
 * line that reports the choice. Video tests lay out a fake sysfs tree for the backend to scan;
 * microphone tests use either a fixed list of names or a GStreamer device provider fed by the
 * test. Both kinds pass through one helper that asks a new live source to choose and returns the
 * status, whether there is a device, and the log. The provider is registered once before the first
 * test, and the list it reads is shared by the whole process, so a test must fill it before
 * asking.
 */
#include "FakeV4l2.h"
#include "ImageCanvas.h"
#include "LiveSource.h"
#include "LogCapture.h"
#include "TestHome.h"
#include "V4l2Backend.h"

#include <QTest>

#include <gst/gst.h>

namespace {

// A sound server as GStreamer's device monitor sees it: a device provider that
// lists the microphones a test sets, with USB ids in the server's own form.
struct SoundInput
{
    // The pointers are borrowed: the strings must live for as long as the entry is listed.
    const char *label;
    const char *vendor;
    const char *product;
};
// Global because the probe callback is handed nothing but the provider and has no other way to
// reach a test's data.
std::vector<SoundInput> soundInputs;

// GObject treats an instance as its parent type by address, so parent has to be the first member;
// the same goes for the class structs.
struct TestMicrophone
{
    GstDevice parent;
};
struct TestMicrophoneClass
{
    GstDeviceClass parentClass;
};
// Generates test_microphone_get_type() and calls test_microphone_class_init() and
// test_microphone_init() by these exact names, so renaming one breaks the build.
G_DEFINE_TYPE(TestMicrophone, test_microphone, GST_TYPE_DEVICE)

GstElement *createMicrophoneElement(GstDevice *, const gchar *name)
{
    // A generated tone stands in for the microphone, so no sound hardware is needed.
    return gst_element_factory_make("audiotestsrc", name);
}
void test_microphone_class_init(TestMicrophoneClass *type)
{
    GST_DEVICE_CLASS(type)->create_element = createMicrophoneElement;
}
// Nothing to set up, but G_DEFINE_TYPE needs the function to exist.
void test_microphone_init(TestMicrophone *) {}

struct TestSoundServer
{
    GstDeviceProvider parent;
};
struct TestSoundServerClass
{
    GstDeviceProviderClass parentClass;
};
G_DEFINE_TYPE(TestSoundServer, test_sound_server, GST_TYPE_DEVICE_PROVIDER)

GList *probeSoundInputs(GstDeviceProvider *)
{
    // Builds new devices on each call from whatever soundInputs holds at that moment, so a test
    // changes the inputs by assigning to the list.
    GList *devices = nullptr;
    for (const SoundInput &input : soundInputs) {
        // The ids are copied into the structure; the nullptr ends the variable argument list and
        // must stay last.
        GstStructure *properties =
            gst_structure_new("properties", "device.vendor.id", G_TYPE_STRING, input.vendor,
                              "device.product.id", G_TYPE_STRING, input.product, nullptr);
        GstCaps *caps = gst_caps_new_empty_simple("audio/x-raw");
        GObject *device = G_OBJECT(g_object_new(test_microphone_get_type(), "display-name",
                                                input.label, "device-class", "Audio/Source", "caps",
                                                caps, "properties", properties, nullptr));
        // The device keeps its own hold on the caps and a copy of the properties, so the local
        // ones are released here.
        gst_caps_unref(caps);
        gst_structure_free(properties);
        // A new GstDevice has a floating reference. Sinking it gives the list a real one, which
        // passes to the caller. Appending keeps the order of soundInputs.
        devices = g_list_append(devices, gst_object_ref_sink(device));
    }
    return devices;
}
void test_sound_server_class_init(TestSoundServerClass *type)
{
    GstDeviceProviderClass *provider = GST_DEVICE_PROVIDER_CLASS(type);
    // Just probe is set, without start, so the provider lists inputs when asked and does not
    // report later changes.
    provider->probe = probeSoundInputs;
    // The monitor picks providers by this class as well as devices by theirs, so "Audio/Source"
    // has to agree with the device-class given in the probe.
    gst_device_provider_class_set_static_metadata(provider, "Test sound server", "Audio/Source",
                                                  "Microphones a test lists", "tests");
}
void test_sound_server_init(TestSoundServer *) {}

// The device monitor sees the test's sound server and no other.
void useTestSoundServer()
{
    // GStreamer must be initialised before anything is registered. The null plugin below makes the
    // provider a feature of the program itself.
    gst_init(nullptr, nullptr);
    gst_device_provider_register(nullptr, "testsoundserver", GST_RANK_PRIMARY,
                                 test_sound_server_get_type());
    // GST_RANK_NONE as the lowest rank returns providers of any rank. Those set to that rank in
    // the loop are then passed over by the device monitor, so the microphones of the machine
    // running the tests cannot get in.
    GList *factories = gst_device_provider_factory_list_get_device_providers(GST_RANK_NONE);
    for (GList *item = factories; item; item = item->next) {
        auto *feature = GST_PLUGIN_FEATURE(item->data);
        if (qstrcmp(gst_plugin_feature_get_name(feature), "testsoundserver") != 0)
            gst_plugin_feature_set_rank(feature, GST_RANK_NONE);
    }
    // Frees the list together with the references it holds on the factories; the changed ranks
    // stay in the registry for the rest of the process.
    gst_plugin_feature_list_free(factories);
}

// Microphones listed as the device monitor would, for the rule that passes
// over a document camera's own microphone.
class MicrophoneList : public CameraBackend
{
public:
    explicit MicrophoneList(QStringList names) : m_names(std::move(names)) {}
    int enumerate(DeviceCategory category, std::vector<DeviceMoniker> *monikers) override
    {
        // Cleared before the error return too, so a caller never keeps entries from an earlier
        // scan. A request for cameras and an empty list both count as no device.
        monikers->clear();
        if (category == DeviceCategory::VideoInput || m_names.isEmpty())
            return -ENODEV;
        for (const QString &name : m_names) {
            // A moniker pairs the name with a function that makes the device, so devices are made
            // when one is asked for. createSource() can return null because these tests look at
            // the choice and build no pipeline.
            monikers->push_back({name, [] {
                                     struct Microphone : CaptureDevice
                                     {
                                         GstElement *createSource() override { return nullptr; }
                                     };
                                     return std::make_unique<Microphone>();
                                 }});
        }
        return 0;
    }

private:
    QStringList m_names;
};

} // namespace

// Finding the document camera: its ids in a device name, the sysfs scan and the choice made.
class tst_LiveSourceDiscovery : public QObject
{
    Q_OBJECT
    TestHome home;

    // What enumCaptureFilter takes from a backend, as its log line.
    struct Taken
    {
        // In these tests 0 means a device was chosen, 1 that devices were listed but none was
        // suitable, and -ENODEV that there was nothing to list.
        int status;
        bool device;
        QStringList log;
    };
    Taken take(CameraBackend &backend, DeviceCategory category)
    {
        // The log capture starts after the source is built, because a source already looks for
        // devices during construction and those lines would mix with the ones wanted here. The
        // clock stays at 0.
        ImageCanvas canvas;
        LiveSource source(backend, &canvas, 1280, 720, 1280, 720, nullptr, [] { return 0; });
        LogCapture log;
        std::shared_ptr<CaptureDevice> device;
        const int status = source.enumCaptureFilter(category, &device);
        return {status, device != nullptr, log.lines()};
    }

private slots:
    // Qt Test calls this before the first test, so the real sound providers are out of the way
    // before a backend asks for microphones.
    void initTestCase() { useTestSoundServer(); }

    void idsInDisplayName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("vendor");
        QTest::addColumn<int>("product");
        QTest::addColumn<bool>("supported");
        // Products near a known one pass as well: 6331 beside 6330, and 20ff beside 2089. 6430
        // shares neither the 63 nor the 20 and fails.
        QTest::newRow("a sibling product 6331 of the camera")
            << "usb#vid_04fc&pid_6331#1-2:1.0#/dev/video0" << 0x04FC << 0x6331 << true;
        QTest::newRow("each listed family: 2620, 2089, 6339")
            << "usb#vid_04fc&pid_20ff#x" << 0x04FC << 0x20FF << true;
        QTest::newRow("product 6430 of the same vendor")
            << "usb#vid_04fc&pid_6430#x" << 0x04FC << 0x6430 << false;
        QTest::newRow("vendor 04fd") << "usb#vid_04fd&pid_6330#x" << 0x04FD << 0x6330 << false;
        QTest::newRow("upper-case markers are not read")
            << "usb#VID_04FC&PID_6330#x" << 0 << 0 << false;
        QTest::newRow("only the first marker counts")
            << "usb#vid_04fc&pid_6330#vid_1111" << 0x04FC << 0x6330 << true;
        // One bad digit spoils the whole id: 04g0 reads as 0 and not as the 04 before the g. The
        // two digits of pid_63 give 0 as well.
        QTest::newRow("digits that are not hex") << "usb#vid_04g0&pid_63" << 0 << 0 << false;
        QTest::newRow("no ids at all") << "video4linux#/dev/video3" << 0 << 0 << false;
        // 0 is also what a name without ids gives, so accepting it would let in devices that could
        // not be identified.
        QTest::newRow("a vendor id of 0 never matches the table's end")
            << "usb#vid_0000&pid_0000" << 0 << 0 << false;
    }
    void idsInDisplayName()
    {
        QFETCH(QString, name);
        QFETCH(int, vendor);
        QFETCH(int, product);
        QFETCH(bool, supported);
        // Starting at -1 shows whether the parser writes its results: a value left untouched would
        // differ from the 0 expected for missing ids.
        int vendorId = -1;
        int productId = -1;
        LiveSource::parseVidPid(name, &vendorId, &productId);
        QCOMPARE(vendorId, vendor);
        QCOMPARE(productId, product);
        QCOMPARE(LiveSource::isSupportedCamera(vendorId, productId), supported);
    }

    void scanOfSysfs_data()
    {
        // The number selects a case in the switch of the test. An empty log text stands for two
        // expectations, no line logged and no device returned.
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("log");
        // Layout 0 has no case in the switch, so nothing is added to the tree.
        QTest::newRow("no video4linux class at all") << 0 << -ENODEV << "";
        QTest::newRow("one document camera")
            << 1 << 0 << "Done with index 0, USB VID_04FC&PID_6330";
        QTest::newRow("two document cameras: the first in kernel order")
            << 2 << 0 << "Done with index 0, USB VID_04FC&PID_2620";
        QTest::newRow("an unsupported webcam only") << 3 << 1 << "";
        // The index is a place in the list and not the number of the node: the camera here is
        // video5 and is reported with index 4. In the same way, video4 has index 0 in the layout
        // with two cameras.
        QTest::newRow("broken entries before a camera")
            << 4 << 0 << "Done with index 4, USB VID_04FC&PID_6339";
    }
    void scanOfSysfs()
    {
        QFETCH(int, layout);
        QFETCH(int, status);
        QFETCH(QString, log);
        FakeSysfs sysfs;
        switch (layout) {
        case 1:
            sysfs.addCamera(0, "1-2", "04fc", "6330");
            // The camera's second node carries metadata and no pictures; it must not disturb the
            // choice of video0.
            sysfs.addMetadataNode(1, "1-2");
            break;
        case 2:
            // video10 sorts before video4 as text, not as the kernel numbers them.
            sysfs.addCamera(10, "1-3", "04fc", "2089");
            sysfs.addCamera(4, "1-2", "04fc", "2620");
            break;
        case 3:
            // The product is a known one, so the vendor alone has to rule this camera out.
            sysfs.addCamera(0, "1-2", "04fd", "6330");
            break;
        case 4:
            sysfs.addBrokenCamera(0, "1-1", QByteArray());    // no id files
            sysfs.addBrokenCamera(1, "1-4", "zz12\n");        // not hex
            sysfs.addDanglingNode(2);                         // device gone
            sysfs.write("class/video4linux/video3/name", ""); // no device link
            sysfs.addMetadataNode(4, "1-2");                  // metadata of a camera
            sysfs.addCamera(5, "1-2", "04fc", "6339");
            break;
        }
        RecordingIo io;
        V4l2Backend backend(sysfs.root(), &io);
        const Taken taken = take(backend, DeviceCategory::VideoInput);
        QCOMPARE(taken.status, status);
        QCOMPARE(taken.device, !log.isEmpty());
        QCOMPARE(taken.log, log.isEmpty() ? QStringList() : QStringList{log});
    }

    void displayNamesCarryTheUsbIds()
    {
        FakeSysfs sysfs;
        // Upper-case ids in sysfs must come out in lower case in the display name.
        sysfs.addCamera(0, "1-2", "04FC", "6330");
        sysfs.addBrokenCamera(2, "1-4", "04fc");
        RecordingIo io;
        V4l2Backend backend(sysfs.root(), &io);
        std::vector<DeviceMoniker> monikers;
        QCOMPARE(backend.enumerate(DeviceCategory::VideoInput, &monikers), 0);
        QCOMPARE(int(monikers.size()), 2);
        // The parts are the ids, the USB port with its interface, and the device node. For the
        // camera without a usable pair of ids the name falls back to its node alone.
        QCOMPARE(monikers[0].displayName, "usb#vid_04fc&pid_6330#1-2:1.0#/dev/video0");
        QCOMPARE(monikers[1].displayName, "video4linux#/dev/video2");
        QVERIFY(io.opened.empty()); // listing opens nothing
    }

    // A camera is remembered by what stays when the kernel renumbers its node.
    void cameraIdentity_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("id");
        // Cutting off the node leaves 1-4:1.0 in the id, so two cameras of the same model on
        // different ports stay apart.
        QTest::newRow("a USB camera: ids and port") << "usb#vid_046d&pid_0825#1-4:1.0#/dev/video12"
                                                    << "usb#vid_046d&pid_0825#1-4:1.0";
        // Here the node is all there is to tell cameras apart, so cutting it off would give them
        // the same id.
        QTest::newRow("a node without USB ids keeps its node") << "video4linux#/dev/video3"
                                                               << "video4linux#/dev/video3";
        QTest::newRow("the simulated camera") << "usb#vid_04fc&pid_6330#simulated#0"
                                              << "usb#vid_04fc&pid_6330#simulated#0";
    }
    void cameraIdentity()
    {
        QFETCH(QString, name);
        QFETCH(QString, id);
        QCOMPARE(DevicePresence::cameraId(name), id);
    }

    void extensionUnitInDescriptors_data()
    {
        QTest::addColumn<QByteArray>("descriptors");
        QTest::addColumn<int>("unit");
        // Nine bytes, as its first byte says. The search has to step over this descriptor by that
        // length to reach the unit behind it.
        const QByteArray configuration = QByteArray::fromHex("090200000201008032");
        QTest::newRow("unit 4 after the configuration")
            << configuration + descriptorsWithExtensionUnit(4) << 4;
        QTest::newRow("another vendor's unit") << descriptorsWithExtensionUnit(4, false) << -1;
        QByteArray streaming = descriptorsWithExtensionUnit(4);
        // Offset 6 of an interface descriptor is its subclass, where 0x02 means streaming. Subtype
        // 6 marks an extension unit just in a video control interface, so the subclass has to be
        // followed during the search.
        streaming[6] = 0x02; // the same bytes in a video streaming interface (a format)
        QTest::newRow("subtype 6 of a streaming interface") << streaming << -1;
        // The length given by the unit now runs past the end of the data, so the search must give
        // up and not read on.
        QTest::newRow("cut off inside the unit") << descriptorsWithExtensionUnit(4).left(20) << -1;
        // A search that moves on by the length byte would stand still on 0 and never end.
        QTest::newRow("a zero length") << QByteArray::fromHex("0004000001") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
    }
    void extensionUnitInDescriptors()
    {
        QFETCH(QByteArray, descriptors);
        QFETCH(int, unit);
        QCOMPARE(V4l2Backend::extensionUnitId(descriptors), unit);
    }

    void microphoneOfACameraIsPassedOver_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("log");
        // The headset keeps index 1, so an entry passed over still counts in the numbering.
        QTest::newRow("the camera's own and a headset")
            << QStringList{"usb#vid_04fc&pid_6330#Camera Mic", "usb#vid_1d6b&pid_0101#Headset"} << 0
            << "Done with index 1, USB VID_1D6B&PID_0101";
        // Unlike a camera, a microphone needs no ids: it is accepted with both reported as 0000,
        // and just one that belongs to a document camera is ruled out.
        QTest::newRow("a built-in microphone without ids")
            << QStringList{"Built-in Audio Analog Stereo"} << 0
            << "Done with index 0, USB VID_0000&PID_0000";
        // Status 1 and not -ENODEV: there was a microphone, but it was not suitable.
        QTest::newRow("only the camera's own")
            << QStringList{"usb#vid_04fc&pid_2620#Mic"} << 1 << "";
        QTest::newRow("no microphone") << QStringList() << -ENODEV << "";
    }
    void microphoneOfACameraIsPassedOver()
    {
        QFETCH(QStringList, names);
        QFETCH(int, status);
        QFETCH(QString, log);
        MicrophoneList backend(names);
        const Taken taken = take(backend, DeviceCategory::AudioInput);
        QCOMPARE(taken.status, status);
        QCOMPARE(taken.device, !log.isEmpty());
        QCOMPARE(taken.log, log.isEmpty() ? QStringList() : QStringList{log});
    }

    // Through GStreamer's device monitor: PulseAudio gives USB ids as "04fc",
    // PipeWire as "0x04fc"; the camera's own microphone is passed over in
    // either form, whatever the order the monitor lists the inputs in.
    void soundServerIdsOfTheCameraMicrophone_data()
    {
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("headsetVendor");
        QTest::addColumn<QString>("headsetProduct");
        QTest::newRow("PulseAudio") << "04fc"
                                    << "6330"
                                    << "1d6b"
                                    << "0101";
        QTest::newRow("PipeWire") << "0x04fc"
                                  << "0x6330"
                                  << "0x1d6b"
                                  << "0x0101";
        // Checks the prefix and the upper case together, with another of the camera products.
        QTest::newRow("PipeWire in upper case") << "0x04FC"
                                                << "0x2620"
                                                << "0x1D6B"
                                                << "0x0101";
    }
    void soundServerIdsOfTheCameraMicrophone()
    {
        QFETCH(QString, vendor);
        QFETCH(QString, product);
        QFETCH(QString, headsetVendor);
        QFETCH(QString, headsetProduct);
        // These arrays own the text that the SoundInput entries point into, so they have to stay
        // alive while soundInputs refers to them.
        const QByteArray ids[] = {vendor.toLatin1(), product.toLatin1(), headsetVendor.toLatin1(),
                                  headsetProduct.toLatin1()};
        const SoundInput camera{"Camera Microphone", ids[0].constData(), ids[1].constData()};
        const SoundInput headset{"USB Headset", ids[2].constData(), ids[3].constData()};
        FakeSysfs sysfs;
        RecordingIo io;
        V4l2Backend backend(sysfs.root(), &io);

        // The camera's microphone stands alone first, so passing it over has to end with no device
        // and not with a fallback to it.
        soundInputs = {camera};
        Taken taken = take(backend, DeviceCategory::AudioInput);
        QCOMPARE(taken.status, 1);
        QVERIFY(!taken.device);

        soundInputs = {camera, headset};
        std::vector<DeviceMoniker> monikers;
        // The backend lists both inputs, which shows that the choice is made in the live source
        // and not here.
        QCOMPARE(backend.enumerate(DeviceCategory::AudioInput, &monikers), 0);
        QCOMPARE(int(monikers.size()), 2);
        taken = take(backend, DeviceCategory::AudioInput);
        // Emptied before the checks that follow, since a failed one returns at once and would
        // leave pointers into ids behind.
        soundInputs.clear();
        QCOMPARE(taken.status, 0);
        QVERIFY(taken.device);
        QCOMPARE(taken.log.size(), 1);
        // The index is left out of the comparison because the monitor may list the inputs in
        // either order. The ids are logged as four upper-case digits without 0x, whichever form
        // the server used.
        QVERIFY2(taken.log.first().endsWith("USB VID_1D6B&PID_0101"),
                 qPrintable(taken.log.first()));
    }
};

QTEST_MAIN(tst_LiveSourceDiscovery)
#include "tst_LiveSourceDiscovery.moc"
