// SPDX-License-Identifier: MIT
// The libusb 0.1 entry points of the simulated module. Every call takes one
// lock: the link is used from one worker thread at a time, but a test or a
// window may scan from another.
#include "sim/sim_config.h"
#include "sim/sim_log.h"
#include "sim/sim_module.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#pragma GCC visibility push(default)
#include <usb.h>
#pragma GCC visibility pop

// Stands in for libusb by keeping one shared State behind a mutex: the configuration, the log and
// the bus list. usb_init reads the environment, usb_find_busses builds buses and devices from it,
// and usb_open makes a handle with its own CSimModule, to which the bulk calls pass their
// transfers. Modules refer to the shared configuration and log, so a later usb_init also changes
// what an open handle sees. The internal helpers take no lock and rely on the entry point that
// calls them to hold it.
struct usb_dev_handle {
    struct usb_device* device = nullptr;
    std::string name;  // "bus/device", as the log shows it
    std::unique_ptr<CSimModule> module;
};

namespace {

struct DeviceInfo {
    std::string name;
    SimDeviceId id;
};

struct State {
    std::mutex mutex;
    bool configured = false;
    SimConfig config;
    CSimLog log;
    // Every bus and device ever handed out stays allocated, so a pointer kept
    // across a rescan never dangles.
    std::vector<std::unique_ptr<usb_bus>> buses;
    std::vector<std::unique_ptr<struct usb_device>> devices;
    usb_bus* head = nullptr;
    // Tells pointers handed out by a scan from unknown ones; entries of earlier scans stay, so
    // their pointers can still be opened.
    std::map<const struct usb_device*, DeviceInfo> info;
};

State& S()
{
    static State state;
    return state;
}

// The configuration comes first because it holds the log path. The bus list is left alone until
// the next scan.
void Configure(State& s)
{
    s.config = SimConfig::FromEnvironment();
    s.log.Open(s.config.logPath);
    s.configured = true;
}

// Lets a scan work without usb_init, while later scans keep the configuration already read.
void EnsureConfigured(State& s)
{
    if (!s.configured)
        Configure(s);
}

// The bus list as the configuration describes it, built anew: a device that
// vanished during the previous job is back, as if plugged in again.
void Rescan(State& s)
{
    // The old list is merely dropped from view; its objects remain owned by the vectors in State.
    s.head = nullptr;
    usb_bus* previous = nullptr;
    unsigned busNo = 0;
    for (const auto& busIds : s.config.buses) {
        ++busNo;
        auto bus = std::make_unique<usb_bus>();
        std::memset(bus.get(), 0, sizeof(usb_bus));
        // Buses and devices are numbered from 001, devices anew on each bus, so the second device
        // of the first bus is logged as "001/002".
        std::snprintf(bus->dirname, sizeof bus->dirname, "%03u", busNo);
        bus->location = busNo;
        bus->prev = previous;
        if (previous)
            previous->next = bus.get();
        else
            s.head = bus.get();
        struct usb_device* last = nullptr;
        unsigned devNo = 0;
        for (const SimDeviceId& id : busIds) {
            ++devNo;
            auto dev = std::make_unique<struct usb_device>();
            std::memset(dev.get(), 0, sizeof(struct usb_device));
            std::snprintf(dev->filename, sizeof dev->filename, "%03u", devNo);
            dev->bus = bus.get();
            dev->devnum = static_cast<uint8_t>(devNo);
            dev->descriptor.bLength = USB_DT_DEVICE_SIZE;
            dev->descriptor.bDescriptorType = USB_DT_DEVICE;
            dev->descriptor.bcdUSB = 0x0110;
            dev->descriptor.bDeviceClass = USB_CLASS_VENDOR_SPEC;
            dev->descriptor.bMaxPacketSize0 = 64;
            dev->descriptor.idVendor = id.vendor;
            dev->descriptor.idProduct = id.product;
            dev->descriptor.bNumConfigurations = 1;
            dev->prev = last;
            // The lists are linked both ways, as in libusb; Unlink relies on prev to tell whether
            // a device is the first of its bus.
            if (last)
                last->next = dev.get();
            else
                bus->devices = dev.get();
            last = dev.get();
            // Has to come before the move below, which empties dev. The object itself stays in
            // place, so the raw pointers in the lists remain good.
            s.info[dev.get()] = {std::string(bus->dirname) + "/" + dev->filename, id};
            s.devices.push_back(std::move(dev));
        }
        previous = bus.get();
        s.buses.push_back(std::move(bus));
    }
}

// A module that was unplugged leaves the bus list at once.
void Unlink(State& s, struct usb_device* dev)
{
    for (usb_bus* bus = s.head; bus; bus = bus->next) {
        for (struct usb_device* d = bus->devices; d; d = d->next) {
            if (d != dev)
                continue;
            // The removed device keeps its own next and prev, and its memory, so code still
            // holding it can read on.
            if (d->prev)
                d->prev->next = d->next;
            else
                bus->devices = d->next;
            if (d->next)
                d->next->prev = d->prev;
            return;
        }
    }
}

}  // namespace

void usb_init(void)
{
    State& s = S();
    std::lock_guard lock(s.mutex);
    Configure(s);
    s.log.Line("usb_init");
}

// Rebuilds the list with its devices, so the caller has to fetch it again with usb_get_busses. The
// result is the number of buses configured, not the number of changes as in libusb.
int usb_find_busses(void)
{
    State& s = S();
    std::lock_guard lock(s.mutex);
    EnsureConfigured(s);
    Rescan(s);
    std::string list;
    for (usb_bus* bus = s.head; bus; bus = bus->next) {
        list += std::string(" [") + bus->dirname + ":";
        for (struct usb_device* d = bus->devices; d; d = d->next) {
            char id[16];
            std::snprintf(id, sizeof id, " %04x:%04x", d->descriptor.idVendor, d->descriptor.idProduct);
            list += id;
        }
        list += "]";
    }
    // One bus with the default device gives "scan [001: 1514:5534]".
    s.log.Line("scan%s", list.c_str());
    return static_cast<int>(s.config.buses.size());
}

// Just counts, since the bus scan has already filled in the devices; before the first scan the
// result is 0.
int usb_find_devices(void)
{
    State& s = S();
    std::lock_guard lock(s.mutex);
    int n = 0;
    for (usb_bus* bus = s.head; bus; bus = bus->next)
        for (struct usb_device* d = bus->devices; d; d = d->next)
            ++n;
    return n;
}

struct usb_bus* usb_get_busses(void)
{
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.head;
}

usb_dev_handle* usb_open(struct usb_device* dev)
{
    State& s = S();
    std::lock_guard lock(s.mutex);
    const auto it = s.info.find(dev);
    // Null and pointers that no scan handed out end here.
    if (it == s.info.end())
        return nullptr;
    if (s.config.openFails) {
        s.log.Line("open %s %04x:%04x failed", it->second.name.c_str(), it->second.id.vendor, it->second.id.product);
        return nullptr;
    }
    auto handle = std::make_unique<usb_dev_handle>();
    handle->device = dev;
    handle->name = it->second.name;
    // A new module for each open: exchanges count from 1 again and a device that vanished under an
    // earlier handle is present.
    handle->module = std::make_unique<CSimModule>(s.config, s.log);
    s.log.Line("open %s %04x:%04x", handle->name.c_str(), it->second.id.vendor, it->second.id.product);
    // The caller owns the handle from here on and gives it back through usb_close.
    return handle.release();
}

// Deleting the handle also destroys its module, which closes the flash image.
int usb_close(usb_dev_handle* dev)
{
    if (!dev)
        return -EINVAL;
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.log.Line("close %s", dev->name.c_str());
    delete dev;
    return 0;
}

int usb_set_configuration(usb_dev_handle* dev, int configuration)
{
    State& s = S();
    std::lock_guard lock(s.mutex);
    // A vanished device and a configured failure look alike to the caller; the log shows the
    // result too.
    const int r = (s.config.configFails || dev->module->Vanished()) ? -EBUSY : 0;
    s.log.Line("set_configuration %d -> %d", configuration, r);
    return r;
}

int usb_claim_interface(usb_dev_handle* dev, int interface)
{
    State& s = S();
    std::lock_guard lock(s.mutex);
    const int r = (s.config.claimFails || dev->module->Vanished()) ? -EBUSY : 0;
    s.log.Line("claim_interface %d -> %d", interface, r);
    return r;
}

int usb_release_interface(usb_dev_handle* dev, int interface)
{
    State& s = S();
    std::lock_guard lock(s.mutex);
    const int r = dev->module->Vanished() ? -ENODEV : 0;
    s.log.Line("release_interface %d -> %d", interface, r);
    return r;
}

int usb_bulk_write(usb_dev_handle* dev, int ep, const char* bytes, int size, int timeout)
{
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Comparing before and after catches the one write at which the device vanishes, so it is
    // unlinked once and not again by later failing writes.
    const bool wasThere = !dev->module->Vanished();
    const int r = dev->module->Write(ep, bytes, size, timeout);
    if (wasThere && dev->module->Vanished())
        Unlink(s, dev->device);
    return r;
}

// The lock is held while Read sleeps for the link speed or the acknowledge delay, so a scan from
// another thread waits until the read is done.
int usb_bulk_read(usb_dev_handle* dev, int ep, char* bytes, int size, int timeout)
{
    State& s = S();
    std::lock_guard lock(s.mutex);
    return dev->module->Read(ep, bytes, size, timeout);
}
