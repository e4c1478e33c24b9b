// SPDX-License-Identifier: MIT
#include "download/job_steps.h"

#include "download/job_dialogs.h"
#include "download/job_texts.h"
#include "download/transfer_meter.h"
#include "download/usb_link.h"

bool OpenModuleOrTell(IJobHost& host, CUsbLink& link)
{
    if (link.OpenModule())
        return true;
    host.Message(JobText::UsbOpenFailed(), MsgButtons::Ok, MsgIcon::None);
    return false;
}

QString AskIndexPath(IJobHost& host, const QString& initialName)
{
    return host.AskIndexPath(JobText::AskExportIndex(), IndexSaveDialog(initialName));
}

bool SendWatchedCommand(CUsbLink& link, CTransferMeter& meter, uint8_t code)
{
    return meter.MayGoOn() && link.SendCommand(code);
}

bool SendWatchedPacket(CUsbLink& link, CTransferMeter& meter, const uint8_t* payload, size_t count)
{
    if (!meter.MayGoOn() || !link.SendPacket(payload, count))
        return false;
    meter.Sent(count);
    return true;
}

void TellCancelled(IJobHost& host, const CTransferMeter& meter, const char* kind)
{
    const TransferStatus status = meter.Status();
    host.Message(JobText::Cancelled(QCoreApplication::translate("download", kind), status.sent, status.total), MsgButtons::Ok,
                 MsgIcon::None);
}
