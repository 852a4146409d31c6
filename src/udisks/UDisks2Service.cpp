/*
 * Implements the core's volume service through UDisks2 on the system D-Bus. Each public call
 * starts from a fresh GetManagedObjects snapshot and finds a Volume's UDisks2 object by comparing
 * its device path with each Block object's Device property. eject unmounts and then powers off the
 * drive. formatFat16 unmounts if needed, formats either through Block.Format or through MakeFat16
 * depending on the service version, then polls until the new file system appears and mounts it.
 * Failures come back as result values carrying a message that names the device; nothing is thrown.
 */
#include "udisks/UDisks2Service.h"

#include "core/cardcheck/Fat16Maker.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QMap>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace vexa {
namespace {

constexpr const char* kService = "org.freedesktop.UDisks2";
constexpr const char* kBlock = "org.freedesktop.UDisks2.Block";
constexpr const char* kFilesystem = "org.freedesktop.UDisks2.Filesystem";
constexpr const char* kDrive = "org.freedesktop.UDisks2.Drive";
constexpr const char* kManager = "org.freedesktop.UDisks2.Manager";
// Passed only to the blocking Format call, because formatting a slow card can take far longer than
// an ordinary D-Bus call timeout.
constexpr int kFormatTimeoutMs = 30 * 60 * 1000;  // a slow card takes minutes

using Interfaces = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, Interfaces>;

// A NUL-terminated byte string ("ay") as UDisks2 gives device paths.
std::string bytesText(const QByteArray& bytes) { return std::string(bytes.constData()); }

// Byte-array properties inside the nested map may arrive still marshalled as a QDBusArgument and
// must be streamed out; otherwise a plain conversion suffices.
QByteArray byteArrayOf(const QVariant& value) {
    if (value.canConvert<QDBusArgument>()) {
        QByteArray bytes;
        value.value<QDBusArgument>() >> bytes;
        return bytes;
    }
    return value.toByteArray();
}

// MountPoints is an array of NUL-terminated byte strings; a value that is not a QDBusArgument,
// such as a missing property, yields an empty list.
std::vector<std::string> mountPointsOf(const QVariant& value) {
    std::vector<std::string> points;
    if (!value.canConvert<QDBusArgument>())
        return points;
    const QDBusArgument argument = value.value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        QByteArray bytes;
        argument >> bytes;
        points.push_back(bytesText(bytes));
    }
    argument.endArray();
    return points;
}

// The nested map types are registered before the call so QDBusReply can demarshal them; any error
// reply gives an empty map, which callers then see as "no volumes" or "device not found".
ManagedObjects managedObjects() {
    qDBusRegisterMetaType<Interfaces>();
    qDBusRegisterMetaType<ManagedObjects>();
    QDBusMessage call = QDBusMessage::createMethodCall(kService, "/org/freedesktop/UDisks2",
                                                       "org.freedesktop.DBus.ObjectManager", "GetManagedObjects");
    const QDBusReply<ManagedObjects> reply = QDBusConnection::systemBus().call(call);
    return reply.isValid() ? reply.value() : ManagedObjects{};
}

// Returns the first object whose Block Device equals `device`, or an empty string, which callers
// treat as the device being unknown to UDisks2.
QString objectOf(const ManagedObjects& objects, const std::string& device) {
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if (it->contains(kBlock) && bytesText(byteArrayOf(it->value(kBlock).value("Device"))) == device)
            return it.key().path();
    return {};
}

// Whether Block.Format passes "mkfs-args" on to mkfs (UDisks2 2.10 and later).
bool formatTakesMkfsArguments() {
    QDBusMessage get = QDBusMessage::createMethodCall(kService, "/org/freedesktop/UDisks2/Manager",
                                                      "org.freedesktop.DBus.Properties", "Get");
    get << QString::fromLatin1(kManager) << QStringLiteral("Version");
    const QDBusReply<QVariant> reply = QDBusConnection::systemBus().call(get);
    if (!reply.isValid())
        return false;
    // For example, "2.10.1" gives major 2 and minor 10, so the result is true; "2.9.4" gives
    // false; a missing or unparsable version gives 0 and 0, so false.
    const QStringList parts = reply.value().toString().split('.');
    const int major = parts.value(0).toInt();
    const int minor = parts.value(1).toInt();
    return major > 2 || (major == 2 && minor >= 10);
}

QString errorOf(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ErrorMessage ? reply.errorMessage() : QString();
}

}  // namespace

// This checks the environment variable and both usual socket paths first, then requires a live
// connection on which the UDisks2 name is registered.
bool UDisks2Service::available() {
    // No system bus at all (containers, CI): say so without asking Qt to connect.
    if (std::getenv("DBUS_SYSTEM_BUS_ADDRESS") == nullptr && !std::filesystem::exists("/run/dbus/system_bus_socket") &&
        !std::filesystem::exists("/var/run/dbus/system_bus_socket"))
        return false;
    const QDBusConnection bus = QDBusConnection::systemBus();
    return bus.isConnected() && bus.interface() != nullptr &&
           bus.interface()->isServiceRegistered(kService).value();
}

std::vector<Volume> UDisks2Service::volumes() {
    std::vector<Volume> list;
    const ManagedObjects objects = managedObjects();
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        // Only objects with both a Block and a Filesystem interface become volumes; block devices
        // without a recognised file system are not listed.
        if (!it->contains(kBlock) || !it->contains(kFilesystem))
            continue;
        const QVariantMap block = it->value(kBlock);
        Volume volume;
        volume.device = bytesText(byteArrayOf(block.value("Device")));
        volume.label = block.value("IdLabel").toString().toStdString();
        volume.sizeBytes = block.value("Size").toULongLong();
        volume.idType = block.value("IdType").toString().toStdString();
        volume.idVersion = block.value("IdVersion").toString().toStdString();
        volume.mountPoints = mountPointsOf(it->value(kFilesystem).value("MountPoints"));
        // The drive comes from the same snapshot; if it is missing or lacks the Drive interface,
        // `removable` keeps the Volume's default.
        const QDBusObjectPath drive = block.value("Drive").value<QDBusObjectPath>();
        const auto driveObject = objects.find(drive);
        if (driveObject != objects.end() && driveObject->contains(kDrive)) {
            const QVariantMap properties = driveObject->value(kDrive);
            volume.removable = properties.value("Removable").toBool() || properties.value("MediaRemovable").toBool();
        }
        list.push_back(std::move(volume));
    }
    return list;
}

VolumeEjection UDisks2Service::eject(const Volume& volume) {
    const ManagedObjects objects = managedObjects();
    const QString object = objectOf(objects, volume.device);
    if (object.isEmpty())
        return {false, false, "「" + volume.device + "」はディスク管理サービス（UDisks2）にありません。"};
    QDBusMessage unmount = QDBusMessage::createMethodCall(kService, object, kFilesystem, "Unmount");
    unmount << QVariantMap{};
    const QDBusMessage unmounted = QDBusConnection::systemBus().call(unmount);
    // A failed unmount stops here, so the drive is never powered off while it is still mounted.
    if (unmounted.type() == QDBusMessage::ErrorMessage)
        return {false, false, "「" + volume.device + "」のマウントを外せません：" + unmounted.errorMessage().toStdString()};
    // The Drive path is read from the snapshot taken before unmounting, which the unmount does not
    // change.
    const QDBusObjectPath drive = objects.value(QDBusObjectPath(object)).value(kBlock).value("Drive").value<QDBusObjectPath>();
    QDBusMessage powerOff = QDBusMessage::createMethodCall(kService, drive.path(), kDrive, "PowerOff");
    powerOff << QVariantMap{};
    const QDBusMessage off = QDBusConnection::systemBus().call(powerOff);
    // Here the unmount succeeded but the power-off did not: the first flag is true, the second
    // false, and the message is the service's own.
    if (off.type() == QDBusMessage::ErrorMessage)
        return {true, false, off.errorMessage().toStdString()};
    return {true, true, {}};
}

VolumeFormatting UDisks2Service::formatFat16(const Volume& volume, const std::string& label) {
    const std::string name = "「" + volume.device + "」";
    const ManagedObjects objects = managedObjects();
    const QString object = objectOf(objects, volume.device);
    if (object.isEmpty())
        return {false, {}, name + "はディスク管理サービス（UDisks2）にありません。"};
    QDBusConnection bus = QDBusConnection::systemBus();
    // Unmounting happens only when the object has a Filesystem interface and the caller's Volume
    // lists mount points, so it relies on that Volume being current.
    if (objects.value(QDBusObjectPath(object)).contains(kFilesystem) && !volume.mountPoints.empty()) {
        QDBusMessage unmount = QDBusMessage::createMethodCall(kService, object, kFilesystem, "Unmount");
        unmount << QVariantMap{};
        const QString error = errorOf(bus.call(unmount));
        if (!error.isEmpty())
            return {false, {}, name + "のマウントを外せません：" + error.toStdString()};
    }
    if (formatTakesMkfsArguments()) {
        QDBusMessage format = QDBusMessage::createMethodCall(kService, object, kBlock, "Format");
        // "-F 16" makes mkfs.fat write FAT16, and "no-block" set to false keeps the call waiting
        // until formatting finishes.
        format << QStringLiteral("vfat")
               << QVariantMap{{"label", QString::fromStdString(label)},
                              {"mkfs-args", QStringList{"-F", "16"}},
                              {"no-block", false}};
        const QString error = errorOf(bus.call(format, QDBus::Block, kFormatTimeoutMs));
        if (!error.isEmpty())
            return {false, {}, name + "を FAT16 にできませんでした：" + error.toStdString()};
    } else {
        // The third argument says whether the process runs without root rights.
        const Fat16Making made = MakeFat16(volume.device, label, ::geteuid() != 0);
        if (!made.ok)
            return {false, {}, made.problem};
    }
    // The service sees the new file system once udev has probed it.
    QString error;
    // At most 50 tries 100 ms apart, about 5 s of sleeping, each one on a fresh snapshot; Mount
    // replies with the mount path as its first argument.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (managedObjects().value(QDBusObjectPath(object)).contains(kFilesystem)) {
            QDBusMessage mount = QDBusMessage::createMethodCall(kService, object, kFilesystem, "Mount");
            mount << QVariantMap{};
            const QDBusMessage reply = bus.call(mount);
            error = errorOf(reply);
            if (error.isEmpty() && !reply.arguments().isEmpty())
                return {true, reply.arguments().first().toString().toStdString(), {}};
        }
        QThread::msleep(100);
    }
    // The card was formatted but not mounted: the result reports success with an empty mount path,
    // adding the last Mount error when there was one.
    return {true, {}, name + "は FAT16 になりましたが、マウントできませんでした" +
                          (error.isEmpty() ? std::string("。") : "：" + error.toStdString())};
}

}  // namespace vexa
