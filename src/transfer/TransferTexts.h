#pragma once

// The texts the file transfers show and the lines they send.
namespace parlox::transfer::texts {

// Told in the status window, followed by the address and a line break.
inline constexpr const char* WrongAddress =
    "DCC Send request arrived with wrong ip address.Parlox can't download from this ip "
    "address because it never exists.The sender ip is ";

// A refused offer, told in the status window: the start, the sender's nick, the reason.
inline constexpr const char* OfferRefused = "DCC SEND offer refused from ";
inline constexpr const char* MissingFields =
    ": it does not give a file name, an address, a port and a size.\r\n";
inline constexpr const char* AddressNotANumber = ": its address is not a number.\r\n";
inline constexpr const char* PortNotANumber = ": its port is not a number from 1 to 65535.\r\n";
inline constexpr const char* SizeNotANumber = ": its size is not a number.\r\n";
// Too many offers wait for an answer already: the reason, the file's name, its end.
inline constexpr const char* TooManyOffers =
    ": too many offers are waiting for an answer (the file ";
inline constexpr const char* TooManyOffersEnd = ").\r\n";

// The offer prompt ("frmdownload").
inline constexpr const char* PromptCaption = "Downloading: ";
inline constexpr const char* TryingToSend = " is trying to send you a file";
inline constexpr const char* PromptName = "Name: ";
inline constexpr const char* PromptSize = "Size: ";
inline constexpr const char* PromptAddress = "IP address:";
inline constexpr const char* PromptWarning =
    "Warning: It may contain a virus or some trojan horse.";
inline constexpr const char* PromptKnow = "Please make sure that you know the other person";
inline constexpr const char* PromptQuestion = "Do you want to receive it?";
inline constexpr const char* Yes = "Yes";
inline constexpr const char* No = "No";

// The download window ("frmDCCFILE").
inline constexpr const char* DownloadCaption = "Downloading from ";
inline constexpr const char* DownloadCompleteCaption = "Downloading Complete from ";
inline constexpr const char* SizeLine = "Size:              ";
inline constexpr const char* PercentStart = "Percent";
inline constexpr const char* PercentCompleted = " percent Completed";
inline constexpr const char* Received = "Received ";
inline constexpr const char* OutOf = " out of ";
inline constexpr const char* Recieved = "Recieved: ";
inline constexpr const char* TransferComplete = "File Transfer Complete";
inline constexpr const char* SmallerExists = "File already exists but it has a smaller size.Do you "
                                             "want to overwrite the existing file?.";
inline constexpr const char* LargerExists = "File already exists but it has a larger size.Do you "
                                            "want to overwrite the existing file?.";
inline constexpr const char* SameSizeExists =
    "File already exists and has the same size as received.Downloading ignored..";
inline constexpr const char* CannotWrite = "The file cannot be written: ";
// After CannotWrite, in place of the file's path, when the disk has no room left.
inline constexpr const char* DiskFull = "disk full";
// The sender sent more than it offered: the start, the announced size, the end.
inline constexpr const char* SentMore = "The sender sent more than the ";
inline constexpr const char* SentMoreEnd = " bytes it announced; the rest was not written";
inline constexpr const char* DownloadsFolder = "downloads";

// The Send command.
inline constexpr const char* ConnectFirst = "connect first";
inline constexpr const char* EnterANick = "enter a nick";
inline constexpr const char* SendDialogTitle = "Dcc Sending to ";
inline constexpr const char* SizeZero = "Selected File size is zero";
inline constexpr const char* SlotsTaken =
    "All 2000 sends are in use. Close a sending window before sending another file.";
// The toolbar's "dcc" button.
inline constexpr const char* DccButtonPrompt = "Enter a name/nick of the user to send a file.";
inline constexpr const char* DccButtonTitle = "Dcc send";
inline constexpr const char* PleaseEnterANick = "Please enter a nick";
// The open-file dialog's filters, the first one selected (every file: what is sent over DCC is
// seldom only a picture): name, then patterns.
inline constexpr const char* SendFilters[4][2] = {
    {"All files", "*.*"},
    {"Pictures (*.jpg,*.jpe,*.bmp,*.gif,*.png)", "*.jpg;*.jpe;*.gif;*.bmp;*.png"},
    {"Programs *.exe", "*.exe;*.com*"},
    {"Zip Files *.zip", "*.zip"},
};

// The sending window ("frmnet").
inline constexpr const char* SendCaption = "DCC ";
inline constexpr const char* SendTag = "dcc ";
inline constexpr const char* LiveProgress = "Live Progress...";
inline constexpr const char* Waiting = "Waiting for remote to establish connection";
inline constexpr const char* Accepted = "Accepted connection";
inline constexpr const char* Established = "Connection Established";
inline constexpr const char* Sending = "Sending...";
inline constexpr const char* PercentSent = "% Completed.";
inline constexpr const char* SentStart = "Sent 0 out of ";
inline constexpr const char* Sent = "Sent ";
inline constexpr const char* SentOutOf = " Out of ";
inline constexpr const char* SentTo = "File successfully sent to ";
inline constexpr const char* CannotListen = "Cannot wait for a connection: ";
inline constexpr const char* CannotRead = "The file cannot be read: ";
// The receiver counted more than was sent: the start, its count, the middle, the count sent,
// the end.
inline constexpr const char* OddAcknowledgement = "Odd acknowledgement: the receiver counted ";
inline constexpr const char* OddAcknowledgementOf = " bytes of the ";
inline constexpr const char* OddAcknowledgementEnd = " sent";
// The connection ended before the receiver had the whole file: the start, the count it
// acknowledged, OutOf, the size, the end.
inline constexpr const char* ConnectionLost = "Connection lost: ";
inline constexpr const char* LostEnd = " bytes received";
// Either side: the peer sent nothing and took nothing for a few minutes. The start, the
// minutes, the end, then the count as after ConnectionLost.
inline constexpr const char* NoDataFor = "Transfer stopped: no data for ";
inline constexpr const char* NoDataMinutes = " minutes; ";
// Told when the desktop has no program to open a folder or file with, before its path.
inline constexpr const char* NothingOpens =
    "No program to open it is set up on this desktop. It is here: ";

} // namespace parlox::transfer::texts
