#!/usr/bin/python3
"""An SMTP server on 127.0.0.1 (Debian's aiosmtpd) for the mail client's tests and
benchmark. Prints "PORT <n>" once it listens and runs until its standard input ends.

With --out, each mail is kept as mail-<n>.eml (the data as received, dot-stuffing
undone), envelope-<n>.txt (key=value lines, the header's date and charset as Python's
mail parser reads them among them) and text-<n>.txt (the body decoded by its charset,
in UTF-8); every AUTH command and login is appended to auth.txt, every MAIL and RCPT
command as it came to commands.txt."""
import argparse
import asyncio
import email
import email.utils
import logging
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', help='folder for what arrives')
    ap.add_argument('--user', default='')
    ap.add_argument('--password', default='')
    ap.add_argument('--rcpt-reply', help='reply to every RCPT instead of 250')
    ap.add_argument('--data-reply', help='reply after the data instead of 250')
    ap.add_argument('--close-in-data', type=int,
                    help='end the connection after this many lines of the data, without a reply')
    ap.add_argument('--cert', help='certificate (PEM): offer STARTTLS and require it')
    ap.add_argument('--key', help='its private key (PEM)')
    args = ap.parse_args()
    logging.getLogger('mail.log').setLevel(logging.ERROR)
    count = [0]

    def keep(name, data, mode='wb'):
        if args.out:
            with open(os.path.join(args.out, name), mode) as f:
                f.write(data)

    class Peer(SMTP):
        async def smtp_AUTH(self, arg):
            keep('auth.txt', ('AUTH %s tls=%d\n' % (arg, self.session.ssl is not None)).encode(), 'ab')
            await super().smtp_AUTH(arg)

        async def smtp_MAIL(self, arg):
            keep('commands.txt', ('MAIL %s\n' % arg).encode(), 'ab')
            await super().smtp_MAIL(arg)

        async def smtp_RCPT(self, arg):
            keep('commands.txt', ('RCPT %s\n' % arg).encode(), 'ab')
            await super().smtp_RCPT(arg)

        async def smtp_DATA(self, arg):
            if args.close_in_data is None or not self.envelope.rcpt_tos:
                await super().smtp_DATA(arg)
                return
            await self.push('354 End data with <CR><LF>.<CR><LF>')
            for _ in range(args.close_in_data):
                await self._reader.readuntil(b'\r\n')
            self.transport.close()

    def authenticator(server, session, envelope, mechanism, data):
        ok = (data.login == args.user.encode('latin-1') and
              data.password == args.password.encode('latin-1'))
        keep('auth.txt', b'login mechanism=%s tls=%d ok=%d user=%s\n' % (
            mechanism.encode(), session.ssl is not None, ok, data.login), 'ab')
        return AuthResult(success=ok, handled=False)

    class Handler:
        async def handle_RCPT(self, server, session, envelope, address, options):
            if args.rcpt_reply:
                return args.rcpt_reply
            envelope.rcpt_tos.append(address)
            return '250 OK'

        async def handle_DATA(self, server, session, envelope):
            count[0] += 1
            n = count[0]
            keep('mail-%d.eml' % n, envelope.original_content)
            if args.out:
                message = email.message_from_bytes(envelope.original_content)
                charset = message.get_content_charset() or 'none'
                try:
                    date = int(email.utils.parsedate_to_datetime(message['Date']).timestamp())
                except (TypeError, ValueError):
                    date = 'none'
                keep('envelope-%d.txt' % n, (
                    'helo=%s\nfrom=%s\noptions=%s\nrcpt=%s\ntls=%d\ndate=%s\ncharset=%s\n' % (
                        session.host_name, envelope.mail_from, ' '.join(envelope.mail_options),
                        ' '.join(envelope.rcpt_tos), session.ssl is not None, date,
                        charset)).encode())
                if charset != 'none':
                    keep('text-%d.txt' % n,
                         message.get_payload(decode=True).decode(charset).encode('utf-8'))
            return args.data_reply or '250 OK'

    context = None
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)

    def factory():
        return Peer(Handler(), hostname='peer.test', tls_context=context,
                    require_starttls=context is not None,
                    auth_require_tls=context is not None,
                    authenticator=authenticator, data_size_limit=64 * 1024 * 1024)

    async def serve():
        loop = asyncio.get_running_loop()
        server = await loop.create_server(factory, host='127.0.0.1', port=0)
        print('PORT %d' % server.sockets[0].getsockname()[1], flush=True)
        # Ends when the test or benchmark closes our standard input.
        await loop.run_in_executor(None, sys.stdin.buffer.read)
        server.close()

    asyncio.run(serve())


if __name__ == '__main__':
    main()
